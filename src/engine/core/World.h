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

private:
    friend class GameObject;
    World() = default;
    void adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> detach(GameObject* object);
    void markForDestroy(GameObject* object) { pendingObjects_.emplace_back(object); }
    void markForDestroy(Component* component) { pendingComponents_.emplace_back(component); }
    void registerComponent(Component* component) { updatables_.emplace_back(component); }
    void destroyNow(GameObject* object);
    void releaseOwned(GameObject* object);
    void flushDestroys();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Weak<Component>> updatables_;
    std::vector<Weak<GameObject>> pendingObjects_;
    std::vector<Weak<Component>> pendingComponents_;
    std::map<std::string, std::function<void()>> scenes_;
    std::string pendingScene_;
    std::string activeScene_;
};

} // namespace engine
