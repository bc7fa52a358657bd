#include "engine/prefab/Prefabs.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/Physics2D.h"
#include "engine/prefab/PrefabPlayer.h"
#include "engine/render/SpriteRenderer.h"

#include <spdlog/spdlog.h>

#include <set>

namespace engine::prefab {

void ApplyTrack(GameObject& target, const Track& track, float time, Color restColor);

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<const PrefabAsset>, std::less<>> loaded;
    std::set<std::string, std::less<>> failed;
};

Cache& cache() {
    static Cache c;
    return c;
}

void Build(GameObject* object, const Node& node, PrefabPlayer& player) {
    object->SetActive(node.active);
    object->localPosition = node.position;
    object->localRotation = node.rotation;
    object->localScale = node.scale;
    if (node.sprite) {
        auto* sr = object->AddComponent<SpriteRenderer>();
        if (node.sprite->key) sr->sprite = AssetCatalogue::Get().LoadSprite(*node.sprite->key);
        sr->sortingOrder = node.sprite->order;
        sr->color = node.sprite->color;
        sr->drawMode = node.sprite->sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple;
        if (node.sprite->size) sr->size = *node.sprite->size;
        else if (sr->sprite) sr->size = sr->sprite->worldSize();
        sr->maskInteraction = node.sprite->mask == MaskMode::Inside    ? SpriteMaskInteraction::VisibleInsideMask
                              : node.sprite->mask == MaskMode::Outside ? SpriteMaskInteraction::VisibleOutsideMask
                                                                       : SpriteMaskInteraction::None;
        sr->blendMode = node.sprite->blend == BlendMode::Add ? SpriteBlendMode::Additive : SpriteBlendMode::Alpha;
    }
    if (node.collider) {
        auto* box = object->AddComponent<BoxCollider2D>();
        box->size = node.collider->size;
        box->offset = node.collider->offset;
    }
    if (!node.effs.empty()) object->AddComponent<EffVariants>()->effs = node.effs;
    for (const auto& child : node.children) Build(GameObject::Create(child.name, object), child, player);
    // After the children, so that animator tracks and followed children find their targets.
    if (node.animator) object->AddComponent<PrefabAnimator>()->Configure(*node.animator);
    player.AddNode(object, node);
}

} // namespace

std::shared_ptr<const PrefabAsset> Prefabs::Load(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.loaded.find(path); it != c.loaded.end()) return it->second;
    if (c.failed.count(path)) return nullptr;
    auto text = Resources::LoadText(path);
    if (!text) {
        spdlog::warn("[prefab] no prefab at '{}'", path);
        c.failed.emplace(path);
        return nullptr;
    }
    std::string error;
    auto parsed = ParsePrefab(*text, error);
    if (!parsed) {
        spdlog::error("[prefab] '{}' cannot be read: {}", path, error);
        c.failed.emplace(path);
        return nullptr;
    }
    auto asset = std::make_shared<const PrefabAsset>(std::move(*parsed));
    c.loaded.emplace(std::string(path), asset);
    return asset;
}

GameObject* Prefabs::Instantiate(const std::shared_ptr<const PrefabAsset>& asset, GameObject* parent, Vector3 position) {
    if (!asset) return nullptr;
    GameObject* root = GameObject::Create(asset->name.empty() ? asset->root.name : asset->name, parent);
    auto* player = root->AddComponent<PrefabPlayer>(asset);
    Build(root, asset->root, *player);
    root->localPosition = position;
    return root;
}

GameObject* Prefabs::Instantiate(std::string_view path, GameObject* parent, Vector3 position) {
    return Instantiate(Load(path), parent, position);
}

std::size_t Prefabs::cachedCount() { return cache().loaded.size(); }

void Prefabs::ClearCache() {
    cache().loaded.clear();
    cache().failed.clear();
}

void PrefabAnimator::Configure(const AnimatorData& data) {
    for (const auto& [name, state] : data.states) {
        AnimationClip clip;
        clip.length = state.duration;
        clip.loop = state.loop;
        clip.custom = [tracks = state.tracks](GameObject& self, float time) {
            for (const auto& track : tracks) {
                GameObject* target = track.target.empty() ? &self : self.FindChild(track.target);
                if (!target) continue;
                // State tracks hold absolute values: alpha is not relative to a rest colour.
                ApplyTrack(*target, track, time, Color{});
            }
        };
        AddState(name, std::move(clip));
        if (!state.next.empty() && !state.loop) next_[name] = state.next;
    }
    if (!data.defaultState.empty()) Play(data.defaultState);
}

void PrefabAnimator::Update() {
    Animator::Update();
    auto it = next_.find(currentState());
    if (it != next_.end() && normalizedTime() >= 1) Play(it->second);
}

} // namespace engine::prefab
