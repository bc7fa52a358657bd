/*
 * Turns anchors, pivot, size delta and anchored position into a local rect and a localPosition,
 * and folds position changes made by other code back in. anchored_ is the logical offset,
 * anchorRef_ the point in the parent it is measured from, and written_ the localPosition last
 * stored here. A localPosition that differs from written_ therefore counts as an outside move.
 * While placed_ is false, the accessors work on anchored_ alone and leave the object's position
 * untouched.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

void RectTransform::absorbExternalMove() {
    if (!placed_) return;
    const Vector3& lp = gameObject()->localPosition;
    if (lp.x != written_.x || lp.y != written_.y) {
        anchored_ = anchored_ + Vector2{lp.x - written_.x, lp.y - written_.y};
        written_ = {lp.x, lp.y};
    }
}

Vector2 RectTransform::anchoredPosition() const {
    if (!placed_) return anchored_;
    const Vector3& lp = gameObject()->localPosition;
    // Includes an outside move that no layout pass has absorbed yet, without storing it.
    return anchored_ + Vector2{lp.x - written_.x, lp.y - written_.y};
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchored_ = value;
    if (placed_) {
        // Updating written_ together with localPosition drops any pending outside move; otherwise
        // the next pass would add it on top of value.
        written_ = anchorRef_ + value;
        gameObject()->localPosition.x = written_.x;
        gameObject()->localPosition.y = written_.y;
    }
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 a = anchoredPosition();
    return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 mn = offsetMin();
    return mn + sizeDelta;
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 d = value - offsetMin();
    // Shrinking by d and shifting the pivot by d * (1 - pivot) keeps offsetMax fixed. Width 100,
    // pivot 0.5, position 0: raising the minimum from -50 to -30 gives d = 20, width 80, position
    // 10, and the maximum stays 50.
    sizeDelta = sizeDelta - d;
    const Vector2 a = anchoredPosition();
    SetAnchoredPosition({a.x + d.x * (1 - pivot.x), a.y + d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 d = value - offsetMax();
    sizeDelta = sizeDelta + d;
    const Vector2 a = anchoredPosition();
    SetAnchoredPosition({a.x + d.x * pivot.x, a.y + d.y * pivot.y});
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const GameObject* o = gameObject();
    out[0] = o->TransformPoint({rect_.x, rect_.y, 0});
    out[1] = o->TransformPoint({rect_.x, rect_.yMax(), 0});
    out[2] = o->TransformPoint({rect_.xMax(), rect_.yMax(), 0});
    out[3] = o->TransformPoint({rect_.xMax(), rect_.y, 0});
}

void RectTransform::ApplyLayout(const Rect& parent) {
    // Must come before written_ is overwritten below, or the outside move would be lost.
    absorbExternalMove();
    const Vector2 amin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vector2 amax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    const Vector2 size{amax.x - amin.x + sizeDelta.x, amax.y - amin.y + sizeDelta.y};
    // With anchors at 0 and 200 and pivot 0.25, the reference point is 50.
    anchorRef_ = {Lerp(amin.x, amax.x, pivot.x), Lerp(amin.y, amax.y, pivot.y)};
    written_ = anchorRef_ + anchored_;
    gameObject()->localPosition.x = written_.x;
    gameObject()->localPosition.y = written_.y;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    placed_ = true;
}

void RectTransform::ApplyRootSize(Vector2 size) {
    sizeDelta = size;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    placed_ = false;  // the canvas places its own object
}

} // namespace engine
