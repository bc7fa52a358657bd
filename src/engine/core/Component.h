// Component: behaviour attached to a GameObject.
//
// Lifecycle: Awake() right after AddComponent; Start() before the first Update() of the frame after
// it was added; Update() once per frame while enabled and its object is active in the hierarchy;
// OnDestroy() when it (or its object) is destroyed at the end of a frame. Step sequences, delayed
// calls and tweens started on a component stop when it is destroyed. Components are updated in the
// order they were added, whichever objects they are on.
//
// Only components whose class overrides Start or Update, on objects active in the hierarchy, are on
// the world's update list (AddComponent<T> sees the overrides): a frame costs what is active, not
// what was ever created.
#pragma once

#include "engine/core/Weak.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Sequence;
struct SequenceHandle;

class Component : public Tracked {
public:
    ~Component() override;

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
    enum class Listing : std::uint8_t { None, Listed, Joining };

    GameObject* owner_ = nullptr;
    std::uint64_t order_ = 0;  // when it was added: the order of updates
    std::uint32_t slot_ = 0;   // its index in the world's list named by listing_
    Listing listing_ = Listing::None;
    bool hasUpdate_ = true;  // its class overrides Update (set by AddComponent)
    bool hasStart_ = true;   // ... or Start
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
};

} // namespace engine
