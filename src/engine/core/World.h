// World: the scene roots, per-frame component updates, end-of-frame destruction and scene loads.
//
// One World per process (World::Get()). Scenes are built by code: a function registered under a
// scene name. LoadScene takes effect at the end of the frame: every object not kept with
// DontDestroyOnLoad is destroyed, then the scene's function builds the new one.
#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World {
public:
    static World& Get();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Calls Start on components that have not started and Update on every active, enabled one.
    void UpdateComponents();
    // Destroys what was marked during the frame, then performs a pending scene load.
    void EndFrame();
    // Destroys everything, persistent objects included (process end and tests).
    void Clear();

    void RegisterScene(std::string name, std::function<void()> build);
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    // False (and a log line) when no scene has that name.
    bool LoadScene(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    std::size_t objectCount() const;
    // Whether `a` comes before `b` in a depth-first walk of the scene roots (an object before its
    // children, earlier siblings first); false for the same object.
    bool Precedes(const GameObject& a, const GameObject& b) const;

private:
    friend class GameObject;
    friend class Component;
    World() = default;
    void adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> detach(GameObject* object);
    void markForDestroy(GameObject* object) { pendingObjects_.emplace_back(object); }
    void markForDestroy(Component* component) { pendingComponents_.emplace_back(component); }
    void registerComponent(Component* component);
    void destroyNow(GameObject* object);
    void releaseOwned(GameObject* object);
    void flushDestroys();
    void markDestroyed(Component* component);

    // The update list: components of active objects that have a Start or Update still to run,
    // ascending by the order they were added. Activation puts a component in joining_, merged into
    // updates_ before it is next needed; deactivation leaves a hole (null) in updates_.
    void list(Component* component);
    void unlist(Component* component);
    void mergeJoining();

    std::vector<Component*> updates_;
    std::vector<Component*> joining_;
    std::vector<Component*> merged_;  // mergeJoining's scratch
    std::size_t holes_ = 0;
    std::uint64_t nextOrder_ = 1;
    // After the lists: objects destroyed at process end unlist their components from live lists.
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Weak<GameObject>> pendingObjects_;
    std::vector<Weak<Component>> pendingComponents_;
    std::map<std::string, std::function<void()>> scenes_;
    std::string pendingScene_;
    std::string activeScene_;
};

} // namespace engine
