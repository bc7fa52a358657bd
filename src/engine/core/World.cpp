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
    if (!joining_.empty() || holes_ > 0) mergeJoining();
    // Components added during this pass start next frame.
    const std::uint64_t limit = nextOrder_;
    for (std::size_t i = 0; i < updates_.size();) {
        Component* c = updates_[i];
        if (!c) {
            ++i;
            continue;
        }
        if (c->order_ >= limit) break;
        if (c->enabled_) {
            bool update = true;
            if (!c->started_) {
                c->started_ = true;
                c->Start();
                update = c->isActiveAndEnabled();
            }
            if (!c->hasUpdate_) unlist(c);  // nothing more to run, ever
            else if (update) c->Update();
        }
        if (joining_.empty()) {
            ++i;
            continue;
        }
        // It activated objects: those added after it still update this frame, in their place.
        mergeJoining();
        auto next = std::upper_bound(updates_.begin(), updates_.end(), c->order_,
                                     [](std::uint64_t order, const Component* x) { return order < x->order_; });
        i = static_cast<std::size_t>(next - updates_.begin());
    }
}

void World::EndFrame() {
    flushDestroys();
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
    mergeJoining();
}

void World::registerComponent(Component* component) {
    component->order_ = nextOrder_++;
    if (component->owner_->activeInHierarchy_) list(component);
}

void World::list(Component* c) {
    if (c->listing_ != Component::Listing::None || c->destroyed_) return;
    if (!c->hasUpdate_ && (c->started_ || !c->hasStart_)) return;
    c->listing_ = Component::Listing::Joining;
    c->slot_ = static_cast<std::uint32_t>(joining_.size());
    joining_.push_back(c);
}

void World::unlist(Component* c) {
    switch (c->listing_) {
    case Component::Listing::None: return;
    case Component::Listing::Listed:
        updates_[c->slot_] = nullptr;
        ++holes_;
        break;
    case Component::Listing::Joining: {
        Component* last = joining_.back();
        joining_[c->slot_] = last;
        last->slot_ = c->slot_;
        joining_.pop_back();
        break;
    }
    }
    c->listing_ = Component::Listing::None;
}

void World::mergeJoining() {
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    std::sort(joining_.begin(), joining_.end(), byOrder);
    merged_.clear();
    merged_.reserve(updates_.size() - holes_ + joining_.size());
    auto j = joining_.begin();
    for (Component* c : updates_) {
        if (!c) continue;
        for (; j != joining_.end() && (*j)->order_ < c->order_; ++j) merged_.push_back(*j);
        merged_.push_back(c);
    }
    merged_.insert(merged_.end(), j, joining_.end());
    updates_.swap(merged_);
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        updates_[i]->slot_ = static_cast<std::uint32_t>(i);
        updates_[i]->listing_ = Component::Listing::Listed;
    }
    joining_.clear();
    holes_ = 0;
}

void World::markDestroyed(Component* c) {
    c->destroyed_ = true;
    unlist(c);
    c->owner_->componentsChanged();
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

bool World::Precedes(const GameObject& a, const GameObject& b) const {
    if (&a == &b) return false;
    std::vector<const GameObject*> pa, pb;
    for (const GameObject* o = &a; o; o = o->parent_) pa.push_back(o);
    for (const GameObject* o = &b; o; o = o->parent_) pb.push_back(o);
    // From the roots down to where the two paths part.
    auto ia = pa.rbegin(), ib = pb.rbegin();
    while (ia != pa.rend() && ib != pb.rend() && *ia == *ib) ++ia, ++ib;
    if (ia == pa.rend()) return true;  // a holds b
    if (ib == pb.rend()) return false;
    const GameObject* parent = (*ia)->parent_;
    const auto& siblings = parent ? parent->children_ : roots_;
    for (const auto& s : siblings) {
        if (s.get() == *ia) return true;
        if (s.get() == *ib) return false;
    }
    return false;
}

void World::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    POPGROVE_CHECK(object && object->parent_ == nullptr, "an object is adopted only once it has no parent");
    GameObject* raw = object.get();
    raw->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(object));
        parent->childrenChanged();
    } else {
        roots_.push_back(std::move(object));
    }
    raw->refreshActive();
}

std::unique_ptr<GameObject> World::detach(GameObject* object) {
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    if (owned->parent_) owned->parent_->childrenChanged();
    owned->parent_ = nullptr;
    return owned;
}

// OnDestroy for the subtree, then stops everything it owns, while the objects still exist.
void World::releaseOwned(GameObject* object) {
    for (auto& c : object->components_) {
        if (!c->destroyed_) {
            markDestroyed(c.get());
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
                markDestroyed(c);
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
            if (!underDoomed(o)) {
                lists.insert(o->parent_ ? &o->parent_->children_ : &roots_);
                if (o->parent_) o->parent_->childrenChanged();
            }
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
