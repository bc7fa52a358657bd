/*
 * Animates values over time: each factory registers a state with two closures, one recording the
 * starting value and one applying a progress. The per-frame tick starts a state once its delay has
 * passed, so it animates from the value in force then, not at creation. The registry owns the
 * states and handles refer to them weakly, so a handle to a removed tween does nothing. Killing
 * only sets a flag; the end of a tick removes flagged states from both the list and the owner
 * index.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

struct TweenState {
    // The address is the key of the owner index; since an address can be reused, the life token
    // below tells whether the original owner still exists.
    const Tracked* ownerPtr = nullptr;
    std::weak_ptr<void> owner;
    std::function<float()> capture;       // records start values; returns the distance to cover
    std::function<void(float)> apply;     // progress 0..1 (beyond 1 for incremental loops)
    std::function<void()> onComplete;
    // Seconds for one loop, except in a speed-based tween, where it holds units per second until
    // start() converts it.
    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    // A negative count repeats without end.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Tweens::defaultEase;
    bool speedBased = false;
    bool started = false;
    bool killed = false;
    // Tick skips a tween during the frame that created it.
    std::int64_t createdFrame = 0;
};

namespace {

// Every tween in creation order, and the same tweens by owner: killing an owner's tweens (done for
// every destroyed object) looks at that owner's tweens only.
struct Registry {
    std::vector<std::shared_ptr<TweenState>> list;
    std::unordered_map<const Tracked*, std::vector<std::shared_ptr<TweenState>>> byOwner;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::vector<std::shared_ptr<TweenState>>& tweens() { return registry().list; }

Tween add(const Tracked* owner, std::function<float()> capture, std::function<void(float)> apply, float duration) {
    auto s = std::make_shared<TweenState>();
    s->ownerPtr = owner;
    if (owner) s->owner = owner->LifeToken();
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    s->duration = duration;
    s->ease = Tweens::defaultEase;
    s->createdFrame = Time::frameCount;
    // Tweens without an owner share the null key, so they too can be found and swept through the
    // index.
    registry().byOwner[owner].push_back(s);
    tweens().push_back(s);
    return Tween(s);
}

void start(TweenState& s) {
    s.started = true;
    const float distance = s.capture ? s.capture() : 0;
    // Covering 6 units at 3 per second becomes a duration of 2 seconds. A speed of 0 or less gives
    // 0, which makes the tween finish at once.
    if (s.speedBased) s.duration = s.duration > 0 ? distance / s.duration : 0;
}

// Progress at the very end of the tween's last loop.
float finalProgress(const TweenState& s) {
    const int loops = std::max(1, s.loops);
    switch (s.loopType) {
    // An even number of yoyo loops ends back at the start value, an odd number at the target.
    case LoopType::Yoyo: return loops % 2 == 0 ? 0.0f : 1.0f;
    case LoopType::Incremental: return static_cast<float>(loops);
    default: return 1.0f;
    }
}

void finish(TweenState& s) {
    s.apply(finalProgress(s));
    // Marked before the callback runs, so a Kill on this tween from inside its own completion
    // returns early instead of finishing it twice.
    s.killed = true;
    if (s.onComplete) s.onComplete();
}

// Advances one tween; false when it has ended.
void advance(TweenState& s, float dt) {
    s.elapsed += dt;
    // The tolerance lets a delay count as over when summed frame times land just short of it.
    if (s.elapsed + Time::kEpsilon < s.delay) return;
    if (!s.started) start(s);
    const double local = s.elapsed - s.delay;
    if (s.duration <= 0) {
        finish(s);
        return;
    }
    // Endless tweens skip this test. Finishing applies the exact end progress, however far the
    // last frame overshot.
    if (s.loops >= 0 && local + Time::kEpsilon >= static_cast<double>(s.duration) * std::max(1, s.loops)) {
        finish(s);
        return;
    }
    // With a duration of 2 and 3.5 seconds elapsed after the delay, the position is 1.75: loop 1,
    // fraction 0.75. If the ease leaves 0.75 unchanged, Restart applies 0.75, Yoyo 0.25 and
    // Incremental 1.75.
    const double loopPos = (local + Time::kEpsilon) / s.duration;
    const int loopIndex = static_cast<int>(std::floor(loopPos));
    // The tolerance can push the loop index up slightly early, making the difference a tiny
    // negative number; the clamp turns it into 0.
    const float frac = static_cast<float>(std::clamp(local / s.duration - loopIndex, 0.0, 1.0));
    const float eased = Evaluate(s.ease, frac);
    switch (s.loopType) {
    case LoopType::Restart: s.apply(eased); break;
    case LoopType::Yoyo: s.apply(loopIndex % 2 ? 1 - eased : eased); break;
    case LoopType::Incremental: s.apply(static_cast<float>(loopIndex) + eased); break;
    }
}

} // namespace

Tween& Tween::SetDelay(float seconds) {
    if (auto s = state_.lock()) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = state_.lock()) {
        // Zero is taken as a single run.
        s->loops = loops == 0 ? 1 : loops;
        s->loopType = type;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = state_.lock()) s->onComplete = std::move(callback);
    return *this;
}
// Has to be called before the tween starts, because the speed is turned into a duration only once,
// in start().
Tween& Tween::SetSpeedBased() {
    if (auto s = state_.lock()) s->speedBased = true;
    return *this;
}
void Tween::Kill(bool complete) {
    auto s = state_.lock();
    if (!s || s->killed) return;
    if (complete) {
        // Completing a tween that is still waiting must record its start value first, since the
        // final apply interpolates from it.
        if (!s->started) start(*s);
        finish(*s);
    }
    s->killed = true;
}
bool Tween::IsActive() const {
    auto s = state_.lock();
    return s && !s->killed;
}

Tween Tweens::Move(GameObject* target, Vector3 to, float duration) {
    // Shared storage, because the two closures are separate objects: the first writes the start
    // value and the second reads it on later frames.
    auto from = std::make_shared<Vector3>();
    return add(target,
               [=] { *from = target->position(); return Vector3::Distance(*from, to); },
               [=](float p) { target->SetPosition(Vector3::Lerp(*from, to, p)); }, duration);
}

Tween Tweens::MoveBySpeed(GameObject* target, Vector3 to, float unitsPerSecond) {
    // The speed travels in the duration argument until the tween starts and the distance is known.
    return Move(target, to, unitsPerSecond).SetSpeedBased();
}

Tween Tweens::LocalMove(GameObject* target, Vector3 to, float duration) {
    auto from = std::make_shared<Vector3>();
    return add(target,
               [=] { *from = target->localPosition; return Vector3::Distance(*from, to); },
               [=](float p) { target->localPosition = Vector3::Lerp(*from, to, p); }, duration);
}

namespace {
// The member pointer picks the coordinate, so the other two stay free for other tweens or direct
// changes.
Tween localAxis(GameObject* target, float Vector3::*axis, float to, float duration) {
    auto from = std::make_shared<float>();
    return add(target,
               [=] { *from = target->localPosition.*axis; return std::fabs(to - *from); },
               [=](float p) { target->localPosition.*axis = Lerp(*from, to, p); }, duration);
}
} // namespace

Tween Tweens::LocalMoveX(GameObject* target, float to, float duration) { return localAxis(target, &Vector3::x, to, duration); }
Tween Tweens::LocalMoveY(GameObject* target, float to, float duration) { return localAxis(target, &Vector3::y, to, duration); }
Tween Tweens::LocalMoveZ(GameObject* target, float to, float duration) { return localAxis(target, &Vector3::z, to, duration); }

Tween Tweens::Scale(GameObject* target, Vector3 to, float duration) {
    auto from = std::make_shared<Vector3>();
    return add(target,
               [=] { *from = target->localScale; return Vector3::Distance(*from, to); },
               [=](float p) { target->localScale = Vector3::Lerp(*from, to, p); }, duration);
}

Tween Tweens::Rotate(GameObject* target, float toDegrees, float duration) {
    auto from = std::make_shared<float>();
    return add(target,
               [=] { *from = target->localRotation; return std::fabs(toDegrees - *from); },
               [=](float p) { target->localRotation = Lerp(*from, toDegrees, p); }, duration);
}

Tween Tweens::Float(const Tracked* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
    auto from = std::make_shared<float>();
    return add(target,
               [=] { *from = get(); return std::fabs(to - *from); },
               [=](float p) { set(Lerp(*from, to, p)); }, duration);
}

Tween Tweens::ColorTo(const Tracked* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                      float duration) {
    auto from = std::make_shared<Color>();
    // The fixed distance of 1 makes a speed-based colour tween run for 1/speed seconds: a speed of
    // 4 takes 0.25.
    return add(target,
               [=] { *from = get(); return 1.0f; },
               [=](float p) { set(Color::Lerp(*from, to, p)); }, duration);
}

Tween Tweens::Progress(const Tracked* target, std::function<void(float)> onUpdate, float duration) {
    return add(target, [] { return 1.0f; }, std::move(onUpdate), duration);
}

// Returns how many live tweens it ended. A null target selects the tweens that have no owner.
int Tweens::Kill(const Tracked* target, bool complete) {
    auto it = registry().byOwner.find(target);
    if (it == registry().byOwner.end()) return 0;
    // Completions may start tweens on the same target: those live on.
    const auto owned = it->second;
    int n = 0;
    for (const auto& s : owned) {
        if (s->killed) continue;
        if (s->ownerPtr && s->owner.expired()) {
            s->killed = true;  // an earlier owner at the same address: nothing left to animate
            continue;
        }
        Tween(s).Kill(complete);
        ++n;
    }
    return n;
}

std::size_t Tweens::ActiveCount() {
    return static_cast<std::size_t>(std::count_if(tweens().begin(), tweens().end(), [](const auto& s) { return !s->killed; }));
}

void Tweens::Tick(float deltaTime) {
    auto& list = tweens();
    // Fixed before the loop, so tweens added by callbacks wait for a later tick.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Completions may add tweens (appended, so the first `count` stay in place).
        std::shared_ptr<TweenState> s = list[i];
        if (s->killed) continue;
        if (s->ownerPtr && s->owner.expired()) {
            s->killed = true;
            continue;
        }
        // The current delta covers time before the tween existed, so counting it would make the
        // tween jump ahead.
        if (s->createdFrame == Time::frameCount) continue;
        try {
            advance(*s, deltaTime);
        } catch (const std::exception& e) {
            // A throwing callback ends its own tween only; the rest of the list still advances.
            s->killed = true;
            spdlog::error("tween failed: {}", e.what());
        }
    }
    auto killed = [](const auto& s) { return s->killed; };
    auto& byOwner = registry().byOwner;
    // The index is swept before the list, because the flagged entries in the list say which owners
    // to look up. The first one cleans its owner's whole group, and later ones find nothing left
    // to remove.
    for (const auto& s : list) {
        if (!s->killed) continue;
        auto it = byOwner.find(s->ownerPtr);
        if (it == byOwner.end()) continue;
        std::erase_if(it->second, killed);
        if (it->second.empty()) byOwner.erase(it);
    }
    std::erase_if(list, killed);
}

// Drops the states without applying end values or running completion callbacks.
void Tweens::Clear() {
    registry().list.clear();
    registry().byOwner.clear();
}

} // namespace engine
