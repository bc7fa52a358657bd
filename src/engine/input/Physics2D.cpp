/*
 * Colliders register themselves in one shared list, and Raycast walks that list to find the
 * topmost box under a point. The list order carries no meaning, so ties are settled by component
 * or scene order.
 */
#include "engine/input/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// Never destroyed: objects still alive at exit go after the other statics.
std::vector<BoxCollider2D*>& colliders() {
    static auto* all = new std::vector<BoxCollider2D*>;
    return *all;
}

// Whichever component is met first was added earlier, so meeting b before a gives true.
bool laterOnObject(const GameObject& o, const Component* a, const Component* b) {
    for (const auto& c : o.components()) {
        if (c.get() == a) return false;
        if (c.get() == b) return true;
    }
    return false;
}

bool destroying(const GameObject* o) {
    // A mark on any ancestor counts too.
    for (; o; o = o->parent())
        if (o->isDestroying()) return true;
    return false;
}

} // namespace

BoxCollider2D::BoxCollider2D() : slot_(colliders().size()) { colliders().push_back(this); }

BoxCollider2D::~BoxCollider2D() {
    auto& all = colliders();
    BoxCollider2D* last = all.back();
    // Removes in constant time by moving the last collider into the free slot: when slot 1 of 0 to
    // 4 leaves, the one from slot 4 takes index 1. For the last collider itself both assignments
    // change nothing.
    all[slot_] = last;
    last->slot_ = slot_;
    all.pop_back();
}

bool BoxCollider2D::ContainsWorldPoint(Vector3 world) const {
    // The object's own z replaces the point's, so depth plays no part in the test. Points on the
    // edge count as inside.
    const Vector3 local = gameObject()->InverseTransformPoint({world.x, world.y, gameObject()->position().z});
    return std::abs(local.x - offset.x) <= size.x * 0.5f && std::abs(local.y - offset.y) <= size.y * 0.5f;
}

BoxCollider2D* Physics2D::Raycast(Vector3 worldPoint) {
    BoxCollider2D* best = nullptr;
    std::tuple<int, int> bestKey{};
    for (BoxCollider2D* box : colliders()) {
        const GameObject* o = box->gameObject();
        if (!o || !o->activeInHierarchy() || !box->enabled() || !box->ContainsWorldPoint(worldPoint) || destroying(o))
            continue;
        // Tuples compare the layer first and the order second, so {1, 0} beats {0, 50}.
        std::tuple<int, int> key{kLayerDefault, 0};
        if (auto* sr = o->GetComponent<SpriteRenderer>()) key = {sr->sortingLayer, sr->sortingOrder};
        // Ties go to the one later in the scene tree (on one object, the one added later).
        bool wins = !best || key > bestKey;
        if (best && key == bestKey) {
            const GameObject* bo = best->gameObject();
            wins = bo == o ? laterOnObject(*o, box, best) : World::Get().Precedes(*bo, *o);
        }
        if (wins) best = box, bestKey = key;
    }
    return best;
}

BoxCollider2D* Physics2D::RaycastScreen(Vector2 screenPoint) {
    return Raycast(CameraView::Current().ScreenToWorld(screenPoint));
}

} // namespace engine
