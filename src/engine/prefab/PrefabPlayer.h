// PrefabPlayer: the runtime of one prefab instance, on its root object. Each time the instance is
// shown it restarts its clock, and then every frame plays the nodes' keyframe tracks, its particle
// emitters and its trails (see assets/Prefab/README.md). Nodes it animates are remembered weakly:
// code may destroy any of them. Particles and trails lay out their sprites only when a frame is
// drawn (engine/render/DrawSync.h).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/prefab/ParticleRuntime.h"
#include "engine/prefab/PrefabData.h"
#include "engine/prefab/ShowAware.h"
#include "engine/prefab/TrailRuntime.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class SpriteRenderer;
} // namespace engine

namespace engine::prefab {

// The components a keyframe track writes on its target, remembered until they change.
struct TrackTarget {
    ComponentRef<SpriteRenderer> sprite;
    ComponentRef<Image> image;
};

// Applies a track's value at `time` to `target` (alpha relative to `restColor`'s).
void ApplyTrack(GameObject& target, const Track& track, float time, Color restColor, TrackTarget& components);

class PrefabPlayer : public ShowAware {
public:
    explicit PrefabPlayer(std::shared_ptr<const PrefabAsset> asset) : asset_(std::move(asset)) {}

    const PrefabAsset& asset() const { return *asset_; }
    const std::shared_ptr<const PrefabAsset>& assetRef() const { return asset_; }
    // Seconds since the instance was last shown.
    float clock() const { return clock_; }

    // Instantiation wiring (Prefabs::Instantiate).
    void AddNode(GameObject* object, const Node& node);

    std::size_t liveParticles() const;

protected:
    void OnShow() override;
    void Tick() override;

private:
    struct Animated {
        Weak<GameObject> object;
        const Node* node;  // owned by asset_
        Color restColor;
        TrackTarget components;
    };
    void Apply();

    std::shared_ptr<const PrefabAsset> asset_;
    std::vector<Animated> animated_;
    std::vector<std::unique_ptr<ParticleRuntime>> emitters_;
    std::vector<std::unique_ptr<TrailRuntime>> trails_;
    float clock_ = 0;
};

// Indexed variants ("effs"): ShowCode(i) shows the child named effs[i] and hides the other listed
// children; an index outside the list hides them all.
class EffVariants : public Component {
public:
    std::vector<std::string> effs;
    void ShowCode(int index);
};

} // namespace engine::prefab
