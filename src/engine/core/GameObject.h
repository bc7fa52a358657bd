// GameObject: a named node of the scene tree with a transform and components.
//
// Ownership: the World owns root objects, each object owns its children and components
// (unique_ptr). Create() returns a non-owning pointer; keep it in a Weak<GameObject> if the object
// may be destroyed while you remember it. Destroy() takes effect at the end of the frame: until then
// the object still exists and answers isDestroying(). Main thread only.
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
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool value) { active_ = value; }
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

private:
    friend class World;
    explicit GameObject(std::string name) : name_(std::move(name)) {}
    void attach(std::unique_ptr<Component> component);
    void markDestroying();

    std::string name_;
    bool active_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
