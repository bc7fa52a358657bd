// Prefabs: effect and element prefab files loaded by resource path ("Prefab/eff/SFX_Compound",
// "Prefab/ele/ele_prefab"), parsed once and cached for the process, and instantiated into object
// trees with sprite renderers, colliders, animators, variants and a PrefabPlayer on the root.
//
// Depends on the resource lookup and the asset catalogue (sprites by key). A missing or malformed
// file logs once and yields null; a sprite key the catalogue lacks shows the catalogue's
// placeholder. Pool behaviour (returning itself after inPoolTime) is the game's: the root's
// PrefabPlayer carries the file's settings for it. Main thread only.
#pragma once

#include "engine/core/Math.h"
#include "engine/prefab/PrefabData.h"
#include "engine/prefab/PrefabPlayer.h"
#include "engine/render/Animator.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::prefab {

class Prefabs {
public:
    // The parsed prefab at a resource path; null (logged once per path) when missing or malformed.
    static std::shared_ptr<const PrefabAsset> Load(std::string_view path);
    // Builds the tree under `parent` (a scene root when null), named after the asset, with its root
    // at local `position` and the file's own rotation. The tree starts as the file says (active
    // nodes active); its PrefabPlayer starts playing on its first update or NotifyShown().
    static GameObject* Instantiate(const std::shared_ptr<const PrefabAsset>& asset, GameObject* parent = nullptr,
                                   Vector3 position = {});
    // Load + Instantiate; null when the resource is missing.
    static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr, Vector3 position = {});

    static std::size_t cachedCount();
    // Forgets parsed files (tests, asset reloads).
    static void ClearCache();
};

// The animator of a prefab node: named states of eased keyframe tracks on the node or its children;
// a non-looping state with a `next` switches to it once it has played. Targets, components and the
// next state are looked up once, not every frame.
class PrefabAnimator : public Animator {
public:
    void Configure(const AnimatorData& data);
    void Update() override;

private:
    struct Bound {
        Track track;
        ChildRef child;
        TrackTarget components;
    };
    struct StateTracks {
        std::vector<Bound> tracks;
        void Apply(GameObject& self, float time);
    };
    struct Next {
        int state = -1;
        std::string missing;  // a name no state has (logged when reached)
    };
    std::vector<std::unique_ptr<StateTracks>> tracks_;  // the clips' functions point into these
    std::vector<Next> next_;                            // by state number
};

} // namespace engine::prefab
