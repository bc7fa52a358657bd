// Animator: named states, each a clip of keyframe tracks (local position, scale, rotation, alpha)
// on the object or a child, or a procedural function of time. Play(name) switches state and starts
// the clip from the beginning; looping clips repeat, others hold their last frame. Values are
// absolute local values, applied every frame in Update while the state plays.
//
// States are numbered in the order they were added (StateId), so a caller that switches often can
// look a name up once; each track remembers its target child and the components it writes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Graphic;
class SpriteRenderer;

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
    // A new name adds a state; a known one replaces its clip.
    void AddState(const std::string& name, AnimationClip clip);
    bool HasState(const std::string& name) const { return StateId(name) >= 0; }
    // The state's number (0, 1, … in the order added); -1 when there is none of that name.
    int StateId(const std::string& name) const;
    // Unknown names log once and leave the current state as it is.
    void Play(const std::string& name);
    // By number; a number that is not a state changes nothing.
    void Play(int state);
    const std::string& currentState() const;
    int currentStateId() const { return current_; }
    // Time into the current state over its length (above 1 once a non-looping clip ended).
    float normalizedTime() const;
    float speed = 1;

    void Update() override;
    // Applies the current state at its current time (also called by Update).
    void Sample();

private:
    struct Binding {
        ChildRef child;
        ComponentRef<SpriteRenderer> sprite;
        ComponentRef<Graphic> graphic;
    };
    struct State {
        std::string name;
        AnimationClip clip;
        std::vector<Binding> bindings;  // one per track
    };
    std::vector<State> states_;
    std::map<std::string, int, std::less<>> ids_;
    int current_ = -1;
    float time_ = 0;
};

} // namespace engine
