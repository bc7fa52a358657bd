/*
 * Keeps a deque of ageing world points and turns neighbouring pairs into stretched sprites. Step
 * ages, drops and adds points and asks for a sync; Draw runs later through SyncForDraw, so several
 * steps can share one layout. Segment objects are kept between layouts and reused, so their number
 * grows to the longest trail drawn.
 */
#include "engine/prefab/TrailRuntime.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::prefab {
namespace {
constexpr std::size_t kMaxPoints = 256;
}

// The Trail is kept by reference and must outlive this object. The node and holder are weak, and
// without a holder Draw does nothing.
TrailRuntime::TrailRuntime(const Trail& data, GameObject* node, SpriteRef sprite)
    : data_(data), node_(node), sprite_(std::move(sprite)) {
    if (node) holder_ = GameObject::Create(kHolderName, node);
}

void TrailRuntime::Clear() {
    points_.clear();
    if (!segments_.empty()) RequestSync();
}

void TrailRuntime::Step(float dt) {
    // Asked before the drop below, which may empty the deque: Draw must still run then to hide the
    // old segments.
    if (!points_.empty()) RequestSync();  // ageing (and dropping) points change the picture
    for (auto& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age > data_.time) points_.pop_front();
    GameObject* node = node_.get();
    if (node && node->activeInHierarchy()) {
        const Vector3 here = node->position();
        if (points_.empty() || Vector3::Distance(points_.back().world, here) >= data_.minVertexDistance) {
            points_.push_back({here, 0});
            if (points_.size() > kMaxPoints) points_.pop_front();
            RequestSync();
        }
    }
}

void TrailRuntime::Draw() {
    GameObject* holder = holder_.get();
    if (!holder) return;
    const std::size_t needed = points_.size() >= 2 ? points_.size() - 1 : 0;
    while (segments_.size() < needed) {
        GameObject* seg = GameObject::Create("seg", holder);
        auto* sr = seg->AddComponent<SpriteRenderer>();
        sr->sprite = sprite_;
        sr->sortingOrder = data_.order;
        sr->blendMode = data_.blend == BlendMode::Add ? SpriteBlendMode::Additive : SpriteBlendMode::Alpha;
        segments_.emplace_back(seg);
    }
    // Segments inherit the holder's scale, so it is divided out: length 2 with a sprite 0.5 wide
    // under scale 2 gives 2 / 0.5 / 2 = 2. Near-zero scales count as 1 to keep the division
    // finite.
    const Vector3 ls = holder->lossyScale();
    const float sx = std::fabs(ls.x) > 1e-6f ? std::fabs(ls.x) : 1.0f;
    const float sy = std::fabs(ls.y) > 1e-6f ? std::fabs(ls.y) : 1.0f;
    const Vector2 spriteSize = sprite_ && sprite_->width > 0 && sprite_->height > 0 ? sprite_->worldSize() : Vector2{1, 1};
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        GameObject* seg = segments_[i].get();
        if (!seg) continue;
        // Surplus segments are only hidden, ready for a longer trail.
        if (i >= needed) {
            seg->SetActive(false);
            continue;
        }
        const Point& a = points_[i];
        const Point& b = points_[i + 1];
        const Vector3 d = b.world - a.world;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // 0 at the head, 1 at the tail.
        const float t = std::clamp((a.age + b.age) * 0.5f / data_.time, 0.0f, 1.0f);
        const float width = Lerp(data_.startWidth, data_.endWidth, t);
        seg->SetActive(true);
        seg->SetPosition((a.world + b.world) * 0.5f);
        seg->SetRotation(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>);
        seg->localScale = {len / spriteSize.x / sx, width / spriteSize.y / sy, 1};
        if (auto* sr = seg->GetComponent<SpriteRenderer>()) sr->color = Color::Lerp(data_.color, data_.endColor, t);
    }
}

} // namespace engine::prefab
