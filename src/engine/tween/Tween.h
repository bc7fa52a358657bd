// Tweens: values animated over time, stepped by Engine::Step after step sequences.
//
// A tween belongs to a target object; it captures its start value when it starts (after its delay),
// so it animates from wherever the target is then. Durations and delays are seconds. The target's
// destruction, or Tweens::Kill(target), ends its tweens without calling their completions (unless
// Kill is asked to complete them). The default ease is OutQuad; pass Ease::Linear where a constant
// speed is wanted.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

class GameObject;
class Tracked;

enum class LoopType { Restart, Yoyo, Incremental };

struct TweenState;

// A handle to configure a tween right after creating it; harmless once the tween has ended.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops < 0: forever. Each loop lasts the tween's duration.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // Treats the duration given at creation as a speed in units per second (move tweens).
    Tween& SetSpeedBased();
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::weak_ptr<TweenState> state_;
};

class Tweens {
public:
    static inline Ease defaultEase = Ease::OutQuad;

    static Tween Move(GameObject* target, Vector3 to, float duration);
    static Tween MoveBySpeed(GameObject* target, Vector3 to, float unitsPerSecond);
    static Tween LocalMove(GameObject* target, Vector3 to, float duration);
    static Tween LocalMoveX(GameObject* target, float to, float duration);
    static Tween LocalMoveY(GameObject* target, float to, float duration);
    static Tween LocalMoveZ(GameObject* target, float to, float duration);
    static Tween Scale(GameObject* target, Vector3 to, float duration);
    static Tween Scale(GameObject* target, float to, float duration) { return Scale(target, Vector3{to, to, to}, duration); }
    // Local rotation about the view axis, in degrees.
    static Tween Rotate(GameObject* target, float toDegrees, float duration);

    // Any float or colour property of an object (fill amounts, alphas, colours of components).
    static Tween Float(const Tracked* target, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);
    static Tween ColorTo(const Tracked* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                         float duration);
    // A pure timer: `onUpdate(t)` with eased progress 0..1.
    static Tween Progress(const Tracked* target, std::function<void(float)> onUpdate, float duration);

    // Ends the target's tweens; with complete, each jumps to its end value and calls its completion.
    static int Kill(const Tracked* target, bool complete = false);
    static std::size_t ActiveCount();
    static void Tick(float deltaTime);
    static void Clear();
};

} // namespace engine
