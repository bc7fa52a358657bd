#include "engine/input/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <tuple>

namespace engine {
namespace {

void visit(GameObject& o, Vector3 p, BoxCollider2D*& best, std::tuple<int, int>& bestKey) {
    if (!o.activeSelf() || o.isDestroying()) return;
    for (const auto& c : o.components()) {
        auto* box = dynamic_cast<BoxCollider2D*>(c.get());
        if (!box || !box->enabled() || !box->ContainsWorldPoint(p)) continue;
        std::tuple<int, int> key{kLayerDefault, 0};
        if (auto* sr = o.GetComponent<SpriteRenderer>()) key = {sr->sortingLayer, sr->sortingOrder};
        if (!best || key >= bestKey) best = box, bestKey = key;  // later in the tree wins ties
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.GetChild(i), p, best, bestKey);
}

} // namespace

bool BoxCollider2D::ContainsWorldPoint(Vector3 world) const {
    const Vector3 local = gameObject()->InverseTransformPoint({world.x, world.y, gameObject()->position().z});
    return std::abs(local.x - offset.x) <= size.x * 0.5f && std::abs(local.y - offset.y) <= size.y * 0.5f;
}

BoxCollider2D* Physics2D::Raycast(Vector3 worldPoint) {
    BoxCollider2D* best = nullptr;
    std::tuple<int, int> key{};
    for (const auto& root : World::Get().roots()) visit(*root, worldPoint, best, key);
    return best;
}

BoxCollider2D* Physics2D::RaycastScreen(Vector2 screenPoint) {
    return Raycast(CameraView::Current().ScreenToWorld(screenPoint));
}

} // namespace engine
