// Prefab files as data: the node tree of an effect or of the board element (format in
// assets/Prefab/README.md) — sprite layers, keyframe tracks, particle emitters, trails, colliders,
// animator states, indexed variants, and the pool settings of the file.
//
// Parsing never throws: a text that is not a prefab is rejected with a message naming the member
// ("root.children[2].tracks[0].keys: ..."); optional members keep their defaults. Nothing here
// touches the scene: Prefabs.h turns this data into objects.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::prefab {

enum class TrackProperty { Position, Scale, Rotation, Alpha, Color, Fill, Active };
enum class BlendMode { Alpha, Add };
enum class MaskMode { None, Inside, Outside };

using TrackValue = std::array<float, 4>;

struct Keyframe {
    float time = 0;
    TrackValue value{};
};

struct Track {
    TrackProperty property = TrackProperty::Scale;
    std::vector<Keyframe> keys;  // ascending time, at least one
    Ease ease = Ease::Linear;
    bool loop = false;
    std::string target;  // animator tracks: child path from the animator's node ("" = the node)

    float length() const { return keys.empty() ? 0 : keys.back().time; }
    // The value at `time` seconds since the track started (looping tracks wrap by their length).
    TrackValue Evaluate(float time) const;
};

struct SpriteLayer {
    std::optional<std::string> key;  // nullopt: set by code
    int order = 0;
    Color color{};
    BlendMode blend = BlendMode::Alpha;
    bool sliced = false;
    std::optional<Vector2> size;  // units, sliced drawing
    MaskMode mask = MaskMode::None;
};

struct Range {
    float min = 0, max = 0;
};
using Curve = std::vector<std::pair<float, float>>;  // (normalised age, value)

float EvaluateCurve(const Curve& curve, float t, float fallback = 1);

struct Emitter {
    std::string name;
    std::string sprite;
    int order = 0;
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t seed = 1;
    float delay = 0, duration = 0;
    bool loop = false;
    int burst = 0;
    float rate = 0;
    bool boxShape = false;
    float radius = 0;
    bool edge = false;
    Vector2 boxSize{};
    Vector2 position{};
    Range lifetime{1, 1}, speed{0, 0}, angle{0, 360}, size{0.2f, 0.2f}, rotation{0, 0}, spin{0, 0};
    bool radial = false;
    Curve sizeOverLife, alphaOverLife;
    std::vector<Color> colors;
    Vector2 gravity{};
    bool worldSpace = false;
    std::string follow;  // child whose position is the spawn point; empty: the node
};

struct Trail {
    std::string sprite;
    float time = 0.2f;
    float startWidth = 0.5f, endWidth = 0;
    float minVertexDistance = 0.1f;
    Color color{}, endColor{1, 1, 1, 0};
    int order = 0;
    BlendMode blend = BlendMode::Alpha;
    bool clearOnShow = true;
};

struct BoxCollider {
    Vector2 size{1, 1};
    Vector2 offset{};
};

struct AnimState {
    float duration = 0;
    bool loop = false;
    std::string next;
    std::vector<Track> tracks;
};

struct AnimatorData {
    std::string defaultState;
    std::vector<std::pair<std::string, AnimState>> states;
};

struct Node {
    std::string name;
    bool active = true;
    Vector3 position{};
    float rotation = 0;
    Vector3 scale{1, 1, 1};
    std::optional<SpriteLayer> sprite;
    std::optional<BoxCollider> collider;
    std::optional<AnimatorData> animator;
    std::vector<Track> tracks;
    std::vector<Emitter> emitters;
    std::optional<Trail> trail;
    std::vector<std::string> effs;
    std::vector<Node> children;
};

struct PrefabAsset {
    std::string name;
    std::optional<std::string> poolItem;  // "EffPoolItem" or nullopt
    float inPoolTime = 1.0f;
    std::string visualChild, lightChild;  // element prefab only
    Node root;
};

std::optional<PrefabAsset> ParsePrefab(std::string_view text, std::string& error);

} // namespace engine::prefab
