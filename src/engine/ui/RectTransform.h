// RectTransform: the UI's rectangle placement. Anchors (0..1 of the parent's rect), pivot, size
// delta and anchored position, as UI layouts are authored; offsets are the same numbers seen from
// the anchor box's corners. Units are canvas (reference) pixels.
//
// The layout pass (UiSystem) writes the object's localPosition from these values. A localPosition
// changed by anyone else (a tween, SetPosition) is read back into the anchored position on the next
// pass, so tweens and world placement of UI objects behave as they do on world objects.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // offsetMin: the rect's bottom-left corner from the anchor box's bottom-left; offsetMax: top-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Anchors at the parent's corners and zero offsets: fills the parent.
    void Stretch();

    // The rect in local space (origin at the pivot), as of the last layout pass.
    Rect rect() const { return rect_; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

    // Called by the layout pass with the parent's rect (in the parent's local space).
    void ApplyLayout(const Rect& parentRect);
    // A root canvas: its rect is the whole canvas, centred on its pivot.
    void ApplyRootSize(Vector2 size);

private:
    void absorbExternalMove();
    Vector2 anchored_{};
    Vector2 anchorRef_{};
    Vector2 written_{};
    bool placed_ = false;
    Rect rect_{-50, -50, 100, 100};
};

} // namespace engine
