// GameObject: a named node of the scene tree with a transform and components.
//
// Ownership: the World owns root objects, each object owns its children and components
// (unique_ptr). Create() returns a non-owning pointer; keep it in a Weak<GameObject> if the object
// may be destroyed while you remember it. Destroy() takes effect at the end of the frame: until then
// the object still exists and answers isDestroying(). Main thread only.
//
// activeInHierarchy() is kept up to date by SetActive and SetParent (for the whole subtree), never
// walked. ChildRef and ComponentRef remember a lookup by child path or component type and repeat
// it only when the object's children or components have changed since.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;

namespace detail {
// Whether T, or a class between it and Component, overrides Update (Start); true when it cannot tell.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else return true;
}
template <class T>
constexpr bool OverridesStart() {
    if constexpr (requires { &T::Start; }) return !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    else return true;
}
} // namespace detail

class GameObject : public Tracked {
public:
    // A new active object under `parent` (a scene root when null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Marks the object (and so its children) for destruction at the end of this frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps a root object across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // First active object with that name, depth first over the scene roots; null when none.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool isDestroying() const { return destroying_; }
    bool persistent() const { return persistent_; }

    // Tree.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
    // Direct child by name, or a '/'-separated path of names; null when missing.
    GameObject* FindChild(std::string_view path) const;
    // Moves this object under `newParent` (a root when null), appended as the last child. With
    // keepWorld the world position, rotation and scale stay as they are.
    void SetParent(GameObject* newParent, bool keepWorld = false);
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Transform: rotation is degrees about the view axis.
    Vector3 localPosition{};
    float localRotation = 0;
    Vector3 localScale{1, 1, 1};
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;
    // A point in this object's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->hasUpdate_ = detail::OverridesUpdate<T>();
        raw->hasStart_ = detail::OverridesStart<T>();
        attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (includeInactive || child->active_)
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (const auto& child : children_)
            if (includeInactive || child->active_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Change stamps, unique over the process: a new value whenever a child is added, removed,
    // reordered or renamed (childStamp), or a component is added or destroyed (componentStamp).
    std::uint64_t childStamp() const { return childStamp_; }
    std::uint64_t componentStamp() const { return componentStamp_; }

private:
    friend class World;
    friend class ChildRef;
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> component);
    void markDestroying();
    // Recomputes activeInHierarchy_ from the parent, and the subtree's when it changed.
    void refreshActive();
    void childrenChanged();
    void componentsChanged();

    std::string name_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    std::uint64_t childStamp_;
    std::uint64_t componentStamp_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// FindChild(path) from one object, remembered: looked up again only when a child list or a name
// along the path has changed. Resolve it from the same object each time.
class ChildRef {
public:
    ChildRef() = default;
    explicit ChildRef(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    GameObject* Resolve(GameObject& from);

private:
    struct Link {
        const GameObject* object = nullptr;
        std::uint64_t stamp = 0;
    };
    std::string path_;
    Link from_;                 // the object it was resolved from
    std::vector<Link> deeper_;  // the objects searched below it, for paths of more than one name
    GameObject* found_ = nullptr;
};

// GetComponent<T>() of an object, remembered until that object's components change.
template <class T>
class ComponentRef {
public:
    T* Get(GameObject& object) {
        if (&object != object_ || object.componentStamp() != stamp_) {
            object_ = &object;
            stamp_ = object.componentStamp();
            found_ = object.GetComponent<T>();
        }
        return found_;
    }

private:
    const GameObject* object_ = nullptr;
    std::uint64_t stamp_ = 0;
    T* found_ = nullptr;
};

} // namespace engine
