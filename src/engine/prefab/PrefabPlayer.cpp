/*
 * Plays one prefab instance: nodes are registered while the instance is built, and showing it
 * rewinds the clock. Each tick then advances that clock, poses the nodes from their tracks and
 * steps emitters and trails.
 */
#include "engine/prefab/PrefabPlayer.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine::prefab {

void ApplyTrack(GameObject& target, const Track& track, float time, Color restColor, TrackTarget& components) {
    const TrackValue v = track.Evaluate(time);
    switch (track.property) {
    case TrackProperty::Position: target.localPosition = {v[0], v[1], v[2]}; break;
    case TrackProperty::Scale: target.localScale = {v[0], v[1], v[2]}; break;
    case TrackProperty::Rotation: target.localRotation = v[0]; break;
    case TrackProperty::Alpha:
        // Scales the rest alpha instead of the current one, so repeated frames do not compound:
        // rest 0.8 with a track value of 0.5 gives 0.4 every time.
        if (auto* sr = components.sprite.Get(target)) sr->color.a = restColor.a * v[0];
        break;
    case TrackProperty::Color:
        if (auto* sr = components.sprite.Get(target)) sr->color = {v[0], v[1], v[2], v[3]};
        break;
    case TrackProperty::Fill:
        if (auto* img = components.image.Get(target)) img->fillAmount = std::clamp(v[0], 0.0f, 1.0f);
        break;
    case TrackProperty::Active: target.SetActive(v[0] >= 0.5f); break;
    }
}

void PrefabPlayer::AddNode(GameObject* object, const Node& node) {
    // Keeps a pointer into the node tree, so the node must belong to the asset this player holds.
    if (!node.tracks.empty()) animated_.push_back({object, &node, node.sprite ? node.sprite->color : Color{}, {}});
    auto& catalogue = AssetCatalogue::Get();
    for (const auto& e : node.emitters)
        emitters_.push_back(std::make_unique<ParticleRuntime>(e, object, catalogue.LoadSprite(e.sprite)));
    if (node.trail) trails_.push_back(std::make_unique<TrailRuntime>(*node.trail, object, catalogue.LoadSprite(node.trail->sprite)));
}

std::size_t PrefabPlayer::liveParticles() const {
    std::size_t n = 0;
    for (const auto& e : emitters_) n += e->liveCount();
    return n;
}

void PrefabPlayer::OnShow() {
    clock_ = 0;
    for (auto& e : emitters_) e->Restart();
    for (auto& t : trails_)
        if (t->clearOnShow()) t->Clear();
    // Poses the nodes at time 0 at once, so the instance does not show the pose its last run ended
    // in.
    Apply();
}

void PrefabPlayer::Tick() {
    const float dt = Time::deltaTime;
    clock_ += dt;
    // Tracks go first, so emitters and trails step against this frame's poses.
    Apply();
    for (auto& e : emitters_) e->Step(clock_, dt);
    for (auto& t : trails_) t->Step(dt);
}

void PrefabPlayer::Apply() {
    for (auto& a : animated_) {
        GameObject* o = a.object.get();
        if (!o) continue;
        // Tracks run in file order and the later one wins: a Color track after an Alpha track
        // overwrites the alpha too.
        for (const auto& track : a.node->tracks) ApplyTrack(*o, track, clock_, a.restColor, a.components);
    }
}

void EffVariants::ShowCode(int index) {
    // The index is compared as a signed int, so -1 matches no entry.
    for (std::size_t i = 0; i < effs.size(); ++i)
        if (GameObject* child = gameObject()->FindChild(effs[i])) child->SetActive(static_cast<int>(i) == index);
}

} // namespace engine::prefab
