// Animator: named states, each a clip of keyframe tracks (local position, scale, rotation, alpha)
// on the object or a child, or a procedural function of time. Play(name) switches state and starts
// the clip from the beginning; looping clips repeat, others hold their last frame. Values are
// absolute local values, applied every frame in Update while the state plays.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// Piecewise-linear curve over (time, value) keys sorted by time; clamps outside them.
struct AnimationCurve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float time) const;
};

enum class AnimProperty { PositionX, PositionY, ScaleX, ScaleY, Scale, Rotation, Alpha };

struct AnimationTrack {
    std::string path;  // child path from the animator's object; empty: the object itself
    AnimProperty property = AnimProperty::Scale;
    AnimationCurve curve;
};

struct AnimationClip {
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    // Optional: called after the tracks with the time into the clip.
    std::function<void(GameObject& target, float time)> custom;
};

class Animator : public Component {
public:
    void AddState(const std::string& name, AnimationClip clip) { states_[name] = std::move(clip); }
    bool HasState(const std::string& name) const { return states_.count(name) > 0; }
    // Unknown names log once and leave the current state as it is.
    void Play(const std::string& name);
    const std::string& currentState() const { return current_; }
    // Time into the current state over its length (above 1 once a non-looping clip ended).
    float normalizedTime() const;
    float speed = 1;

    void Update() override;
    // Applies the current state at its current time (also called by Update).
    void Sample();

private:
    std::map<std::string, AnimationClip> states_;
    std::string current_;
    float time_ = 0;
};

} // namespace engine
