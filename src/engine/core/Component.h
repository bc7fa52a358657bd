// Component: behaviour attached to a GameObject.
//
// Lifecycle: Awake() right after AddComponent; Start() before the first Update() of the frame after
// it was added; Update() once per frame while enabled and its object is active in the hierarchy;
// OnDestroy() when it (or its object) is destroyed at the end of a frame. Step sequences, delayed
// calls and tweens started on a component stop when it is destroyed.
#pragma once

#include "engine/core/Weak.h"

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Sequence;
struct SequenceHandle;

class Component : public Tracked {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    // Step sequences owned by this component (see engine/core/Sequence.h).
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceHandle handle);
    void StopAllCoroutines();

    // Delayed and repeating calls owned by this component, cancelled by name (see Scheduler.h).
    void Invoke(const std::string& name, std::function<void()> call, float delaySeconds);
    void InvokeRepeating(const std::string& name, std::function<void()> call, float delaySeconds, float intervalSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
};

} // namespace engine
