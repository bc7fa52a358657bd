#include "engine/core/World.h"

#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/util/Check.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <unordered_set>

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

void World::UpdateComponents() {
    // Components added during this pass start next frame.
    const std::size_t count = updatables_.size();
    for (std::size_t i = 0; i < count && i < updatables_.size(); ++i) {
        Component* c = updatables_[i].get();
        if (!c || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!updatables_[i].get() || !c->isActiveAndEnabled()) continue;
        }
        c->Update();
    }
}

void World::EndFrame() {
    flushDestroys();
    updatables_.erase(std::remove_if(updatables_.begin(), updatables_.end(), [](const auto& w) { return !w.Exists(); }),
                      updatables_.end());
    if (pendingScene_.empty()) return;
    const std::string name = std::exchange(pendingScene_, {});
    for (auto& root : roots_)
        if (!root->persistent_) root->markDestroying(), markForDestroy(root.get());
    flushDestroys();
    activeScene_ = name;
    spdlog::info("scene '{}' loaded", name);
    scenes_.at(name)();
}

void World::Clear() {
    for (auto& root : roots_) root->markDestroying(), markForDestroy(root.get());
    flushDestroys();
    pendingScene_.clear();
    activeScene_.clear();
    updatables_.clear();
}

void World::RegisterScene(std::string name, std::function<void()> build) { scenes_[std::move(name)] = std::move(build); }

bool World::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        spdlog::error("no scene named '{}'", name);
        return false;
    }
    pendingScene_ = name;
    return true;
}

std::size_t World::objectCount() const {
    std::size_t n = 0;
    std::function<void(const GameObject&)> count = [&](const GameObject& o) {
        ++n;
        for (std::size_t i = 0; i < o.childCount(); ++i) count(*o.GetChild(i));
    };
    for (const auto& r : roots_) count(*r);
    return n;
}

void World::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    POPGROVE_CHECK(object && object->parent_ == nullptr, "an object is adopted only once it has no parent");
    object->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(object));
    else roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> World::detach(GameObject* object) {
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

// OnDestroy for the subtree, then stops everything it owns, while the objects still exist.
void World::releaseOwned(GameObject* object) {
    for (auto& c : object->components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            try {
                c->OnDestroy();
            } catch (const std::exception& e) {
                spdlog::error("OnDestroy of a component of '{}' failed: {}", object->name(), e.what());
            }
        }
        Sequences::StopOwnedBy(c.get());
        Scheduler::CancelAll(c.get());
    }
    Sequences::StopOwnedBy(object);
    Scheduler::CancelAll(object);
    Tweens::Kill(object);
    for (std::size_t i = 0; i < object->children_.size(); ++i) releaseOwned(object->children_[i].get());
}

void World::destroyNow(GameObject* object) {
    releaseOwned(object);
    auto owned = detach(object);  // freed here, children and components with it
}

void World::flushDestroys() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& weak : components) {
            Component* c = weak.get();
            if (!c) continue;
            GameObject* owner = c->owner_;
            POPGROVE_CHECK(owner, "a component pending destruction belongs to an object");
            if (!c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            Sequences::StopOwnedBy(c);
            Scheduler::CancelAll(c);
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        std::vector<GameObject*> live;
        for (auto& weak : objects)
            if (GameObject* o = weak.get()) live.push_back(o);
        if (live.size() == 1) {
            destroyNow(live.front());
            continue;
        }
        // Many at once (a scene's teardown): each sibling list is compacted once, not once per
        // object, which made tearing down n roots cost n².
        for (GameObject* o : live) releaseOwned(o);
        const std::unordered_set<const GameObject*> doomed(live.begin(), live.end());
        auto underDoomed = [&](const GameObject* o) {
            for (const GameObject* p = o->parent_; p; p = p->parent_)
                if (doomed.count(p)) return true;
            return false;
        };
        std::unordered_set<std::vector<std::unique_ptr<GameObject>>*> lists;
        for (GameObject* o : live)
            if (!underDoomed(o)) lists.insert(o->parent_ ? &o->parent_->children_ : &roots_);
        std::vector<std::unique_ptr<GameObject>> freed;
        for (auto* list : lists) {
            auto keep = std::stable_partition(list->begin(), list->end(), [&](const auto& p) { return !doomed.count(p.get()); });
            for (auto it = keep; it != list->end(); ++it) {
                (*it)->parent_ = nullptr;
                freed.push_back(std::move(*it));
            }
            list->erase(keep, list->end());
        }
        freed.clear();  // children and components with them
    }
}

} // namespace engine
