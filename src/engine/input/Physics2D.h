// 2D colliders and ray casts from a screen or world point. A ray along the view axis hits every
// enabled BoxCollider2D on an active object whose box (offset, size, under the object's transform)
// contains the point; the topmost one wins: the highest sorting layer/order of a SpriteRenderer on
// the collider's object (none counts as Default 0), then the one later in the scene tree.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>

namespace engine {

class BoxCollider2D : public Component {
public:
    BoxCollider2D();
    ~BoxCollider2D() override;
    Vector2 offset{};
    Vector2 size{1, 1};  // local units
    bool ContainsWorldPoint(Vector3 world) const;

private:
    std::size_t slot_;  // index in the list of colliders a ray cast tries
};

class Physics2D {
public:
    static BoxCollider2D* Raycast(Vector3 worldPoint);
    // Through the main camera (or the default view).
    static BoxCollider2D* RaycastScreen(Vector2 screenPoint);
};

} // namespace engine
