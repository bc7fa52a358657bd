// UI layouts: JSON node trees under "Prefab/ui/<name>" (format: assets/Prefab/ui/README.md) built
// into GameObjects with RectTransforms and widgets, and the named fields that views bind.
//
// A view (or any component) declares its fields by deriving from Bindable; InstantiateWith<T> builds
// the layout, adds T to its root and binds T's fields. A missing field, a field on the wrong kind of
// node, a malformed file or an unknown component type is an error naming the layout and the field
// or node: the call logs it, destroys what it built and returns null. Bound pointers point into the
// layout's own tree and stay valid while the view (the tree's root) lives.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/util/Json.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named nodes of one instantiated layout, kept on its root.
class LayoutFields : public Component {
public:
    std::string layout;
    std::map<std::string, std::vector<Weak<GameObject>>, std::less<>> nodes;
    // The single node named `field`, or null.
    GameObject* Node(std::string_view field) const;
};

std::string DemangledName(const char* mangled);

class FieldBinder {
public:
    explicit FieldBinder(const LayoutFields& fields) : fields_(fields) {}

    // Exactly one node must carry the field; T is GameObject (the node) or a component on it.
    template <class T>
    void Bind(std::string_view name, T*& out) {
        out = nullptr;
        GameObject* node = single(name);
        if (!node) return;
        if constexpr (std::is_same_v<T, GameObject>) out = node;
        else if (!(out = node->GetComponent<T>())) wrongKind(name, DemangledName(typeid(T).name()));
    }
    // Every node carrying the field, in document order (at least one).
    template <class T>
    void BindList(std::string_view name, std::vector<T*>& out) {
        out.clear();
        auto it = fields_.nodes.find(name);
        if (it == fields_.nodes.end() || it->second.empty()) return missing(name);
        for (const auto& weak : it->second) {
            GameObject* node = weak.get();
            if (!node) continue;
            if constexpr (std::is_same_v<T, GameObject>) out.push_back(node);
            else if (T* c = node->GetComponent<T>()) out.push_back(c);
            else return wrongKind(name, DemangledName(typeid(T).name()));
        }
    }

    const std::vector<std::string>& errors() const { return errors_; }

private:
    GameObject* single(std::string_view name);
    void missing(std::string_view name);
    void wrongKind(std::string_view name, const std::string& kind);
    const LayoutFields& fields_;
    std::vector<std::string> errors_;
};

class Bindable {
public:
    virtual ~Bindable() = default;
    virtual void BindFields(FieldBinder& binder) = 0;
};

class Layouts {
public:
    static constexpr std::string_view kFolder = "Prefab/ui/";

    // Builds the layout under `parent` (a scene root when null); null, with a log line, on error.
    static GameObject* Instantiate(std::string_view layoutName, GameObject* parent);
    // The same from a parsed document; on error returns null and sets `error`.
    static GameObject* Build(const Json& doc, std::string_view layoutName, GameObject* parent, std::string& error);
    // Binds a component's fields against an instantiated layout; the errors, one per line, or "".
    static std::string BindFields(Bindable& target, const GameObject& layoutRoot);

    template <class T>
    static T* InstantiateWith(std::string_view layoutName, GameObject* parent) {
        GameObject* root = Instantiate(layoutName, parent);
        if (!root) return nullptr;
        T* component = root->GetComponent<T>();
        if (!component) component = root->AddComponent<T>();
        if constexpr (std::is_base_of_v<Bindable, T>) {
            const std::string error = BindFields(*component, *root);
            if (!error.empty()) {
                Fail(root, error);
                return nullptr;
            }
        }
        return component;
    }

    // Extra component types a layout may name (beyond the built-in widgets). The factory reads its
    // properties and returns an error text, or "" on success.
    using Factory = std::function<std::string(GameObject& node, const Json& properties)>;
    static void RegisterComponent(const std::string& type, Factory factory);

private:
    static void Fail(GameObject* root, const std::string& error);
};

} // namespace engine
