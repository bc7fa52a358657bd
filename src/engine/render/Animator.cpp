/*
 * Plays one state at a time by writing curve values straight into the target objects. Play picks
 * the state, resets the clock and samples at once; Update then advances the clock and samples
 * again. The clock is never wrapped or clamped itself: Sample derives the time into the clip from
 * it, which lets normalizedTime run past 1.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    // Finds the first key later than time; the checks above guarantee it exists and has a key
    // before it. With keys (0, 0) and (1, 10), time 0.25 gives 2.5. Where inner keys share a time,
    // the last of them counts at that time, which makes a step.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    const float span = b.first - a.first;
    return span <= 0 ? b.second : Lerp(a.second, b.second, (time - a.first) / span);
}

// A known name keeps its number, so ids looked up earlier stay valid. The bindings are rebuilt
// with the clip because Sample reads tracks and bindings by the same index.
void Animator::AddState(const std::string& name, AnimationClip clip) {
    auto [it, added] = ids_.emplace(name, static_cast<int>(states_.size()));
    if (added) states_.push_back({name, {}, {}});
    State& state = states_[static_cast<std::size_t>(it->second)];
    state.clip = std::move(clip);
    state.bindings.clear();
    for (const auto& track : state.clip.tracks) state.bindings.push_back({ChildRef(track.path), {}, {}});
}

int Animator::StateId(const std::string& name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? -1 : it->second;
}

void Animator::Play(const std::string& name) {
    const int id = StateId(name);
    if (id < 0) {
        // Shared by all animators, so a missing name is logged once per process, not once per
        // object.
        static std::set<std::string> warned;
        if (warned.insert(name).second)
            spdlog::warn("[render] animator on '{}' has no state '{}'", gameObject()->name(), name);
        return;
    }
    Play(id);
}

void Animator::Play(int state) {
    if (state < 0 || state >= static_cast<int>(states_.size())) return;
    current_ = state;
    time_ = 0;
    Sample();
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ < 0 ? none : states_[static_cast<std::size_t>(current_)].name;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const float length = states_[static_cast<std::size_t>(current_)].clip.length;
    return length <= 0 ? 0 : time_ / length;
}

void Animator::Update() {
    if (current_ < 0) return;
    time_ += Time::deltaTime * speed;
    Sample();
}

void Animator::Sample() {
    if (current_ < 0) return;
    State& state = states_[static_cast<std::size_t>(current_)];
    const AnimationClip& clip = state.clip;
    GameObject& self = *gameObject();
    float t = time_;
    // With length 2 and the clock at 2.5, a looping clip samples 0.5 and a non-looping one stays
    // at 2. A clip without a positive length gets the raw clock.
    if (clip.length > 0) t = clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        Binding& binding = state.bindings[i];
        GameObject* target = track.path.empty() ? &self : binding.child.Resolve(self);
        if (!target) continue;
        const float v = track.curve.Evaluate(t);
        switch (track.property) {
        case AnimProperty::PositionX: target->localPosition.x = v; break;
        case AnimProperty::PositionY: target->localPosition.y = v; break;
        case AnimProperty::ScaleX: target->localScale.x = v; break;
        case AnimProperty::ScaleY: target->localScale.y = v; break;
        case AnimProperty::Scale: target->localScale = {v, v, 1}; break;
        case AnimProperty::Rotation: target->localRotation = v; break;
        case AnimProperty::Alpha:
            if (auto* sr = binding.sprite.Get(*target)) sr->color.a = v;
            if (auto* g = binding.graphic.Get(*target)) g->color.a = v;
            break;
        }
    }
    // Runs last, so it can override what the tracks have just written.
    if (clip.custom) clip.custom(self, t);
}

} // namespace engine
