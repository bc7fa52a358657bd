/*
 * Turns prefab files into live objects and runs their animator states. A path is loaded and parsed
 * once into a shared, immutable asset. Instantiating that asset builds the object tree recursively
 * and registers the nodes with one player on the root. Animator data becomes clips that write
 * through the same track code as the player, plus a table of follow-up states that is checked on
 * each update.
 */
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

namespace {

// Failed paths are remembered as well, so a missing or malformed file is read and logged once,
// until the cache is cleared. The transparent comparator lets a string_view be looked up without
// building a string.
struct Cache {
    std::map<std::string, std::shared_ptr<const PrefabAsset>, std::less<>> loaded;
    std::set<std::string, std::less<>> failed;
};

Cache& cache() {
    static Cache c;
    return c;
}

// Works depth first: a node's children are complete before its animator is configured and before
// it is registered, so the player holds child tracks ahead of their parent's.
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
        // An explicit size wins; otherwise the sprite's own world size is used, and with neither
        // the renderer keeps its default.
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
    // The player must exist before Build, which hands it every node; it also shares ownership of
    // the asset that its node pointers refer to.
    auto* player = root->AddComponent<PrefabPlayer>(asset);
    Build(root, asset->root, *player);
    // Replaces the position Build took from the root node; the file's rotation and scale stay.
    root->localPosition = position;
    return root;
}

GameObject* Prefabs::Instantiate(std::string_view path, GameObject* parent, Vector3 position) {
    return Instantiate(Load(path), parent, position);
}

std::size_t Prefabs::cachedCount() { return cache().loaded.size(); }

// Live instances keep working, since their players hold the asset themselves. Paths that failed
// before are tried again on the next load.
void Prefabs::ClearCache() {
    cache().loaded.clear();
    cache().failed.clear();
}

void PrefabAnimator::StateTracks::Apply(GameObject& self, float time) {
    for (auto& b : tracks) {
        // An empty path means the animator's own node; a child that cannot be found is skipped and
        // the other tracks still apply.
        GameObject* target = b.track.target.empty() ? &self : b.child.Resolve(self);
        if (!target) continue;
        // State tracks hold absolute values: alpha is not relative to a rest colour.
        ApplyTrack(*target, b.track, time, Color{}, b.components);
    }
}

// Takes two passes: every state is added first, so that a follow-up may name a state listed later
// in the file.
void PrefabAnimator::Configure(const AnimatorData& data) {
    for (const auto& [name, state] : data.states) {
        auto bound = std::make_unique<StateTracks>();
        for (const auto& track : state.tracks) bound->tracks.push_back({track, ChildRef(track.target), {}});
        AnimationClip clip;
        clip.length = state.duration;
        clip.loop = state.loop;
        // The clip captures a raw pointer to heap data that tracks_ owns, so it stays valid when
        // that vector grows, but the entry must outlive the clip.
        clip.custom = [tracks = bound.get()](GameObject& self, float time) { tracks->Apply(self, time); };
        tracks_.push_back(std::move(bound));
        AddState(name, std::move(clip));
    }
    for (const auto& [name, state] : data.states) {
        // A looping state has no end to move on from, so its follow-up is ignored.
        if (state.next.empty() || state.loop) continue;
        const auto id = static_cast<std::size_t>(StateId(name));
        // The table is indexed by state id and grows on demand: id 3 in an empty table makes four
        // entries, the first three without a follow-up.
        if (next_.size() <= id) next_.resize(id + 1);
        next_[id].state = StateId(state.next);
        // An unresolved name is kept, and Update then plays it by name instead of by id.
        if (next_[id].state < 0) next_[id].missing = state.next;
    }
    if (!data.defaultState.empty()) Play(data.defaultState);
}

void PrefabAnimator::Update() {
    Animator::Update();
    const int current = currentStateId();
    // The table may be shorter than the list of states; an id beyond its end has no follow-up.
    if (current < 0 || static_cast<std::size_t>(current) >= next_.size()) return;
    const Next& next = next_[static_cast<std::size_t>(current)];
    // Holds until the state has played through: at normalised time 0.9 nothing happens, at 1 or
    // more the follow-up starts.
    if ((next.state < 0 && next.missing.empty()) || normalizedTime() < 1) return;
    if (next.state >= 0) Play(next.state);
    else Play(next.missing);
}

} // namespace engine::prefab
