/*
 * Turns prefab JSON into a PrefabAsset and samples the tracks and curves in it. ParsePrefab checks
 * the file's head, then ReadNode descends the tree with one reader per part. The helpers ending in
 * "Or" give a default for a missing or null member and throw BadMember for a wrong type. `where`
 * grows on the way down, so an error names its place, such as root.children[2].sprite.color[1].
 * Unknown members are ignored. Sampling relies on keys in time order, which the readers ensure.
 */
#include "engine/prefab/PrefabData.h"

#include "engine/util/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine::prefab {
namespace {

// Raised inside the reader only; ParsePrefab turns it into the error text.
struct BadMember {
    std::string message;
};

// Bounds the recursion of ReadNode. The root has depth 0, so 33 levels are accepted and the next
// one fails.
constexpr int kMaxNodeDepth = 32;

// Never returns, so a reader such as BlendOr can end on it without a value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw BadMember{where + ": " + what}; }

float Number(const Json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) Fail(where, "not a finite number");
    return static_cast<float>(d);
}

float NumberOr(const Json& o, const char* key, float fallback, const std::string& where) {
    auto it = o.find(key);
    return it == o.end() || it->is_null() ? fallback : Number(*it, where + "." + key);
}

int IntOr(const Json& o, const char* key, int fallback, const std::string& where) {
    // Fractions are accepted and rounded, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(NumberOr(o, key, static_cast<float>(fallback), where)));
}

bool BoolOr(const Json& o, const char* key, bool fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_boolean()) Fail(where + "." + key, "expected true or false");
    return it->get<bool>();
}

std::string StringOr(const Json& o, const char* key, std::string fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_string()) Fail(where + "." + key, "expected a text");
    return it->get<std::string>();
}

// A number array of 1..4 entries; missing entries repeat `pad`.
TrackValue Vec(const Json& v, const std::string& where, float pad = 0) {
    TrackValue out{pad, pad, pad, pad};
    // A bare number fills the first entry only. With pad 1, a scale key of 2 becomes {2, 1, 1, 1},
    // which is not a uniform scale.
    if (v.is_number()) {
        out[0] = Number(v, where);
        return out;
    }
    if (!v.is_array() || v.empty() || v.size() > 4) Fail(where, "expected 1 to 4 numbers");
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = Number(v[i], fmt::format("{}[{}]", where, i));
    return out;
}

Vector2 Vec2Or(const Json& o, const char* key, Vector2 fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    const auto v = Vec(*it, where + "." + key);
    // Vec also accepts a bare number or a single entry, so the shape is tested here. A third or
    // fourth entry is checked as a number and then dropped.
    if (!it->is_array() || it->size() < 2) Fail(where + "." + key, "expected [x, y]");
    return {v[0], v[1]};
}

Vector3 Vec3Or(const Json& o, const char* key, Vector3 fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (!it->is_array() || it->size() < 2) Fail(where + "." + key, "expected [x, y] or [x, y, z]");
    const auto v = Vec(*it, where + "." + key, it->size() == 2 ? fallback.z : 0);
    // With [x, y] the z comes from the fallback: a node scale of [2, 2] gives {2, 2, 1}, and a
    // position of [2, 2] gives {2, 2, 0}.
    return {v[0], v[1], it->size() >= 3 ? v[2] : fallback.z};
}

// Three entries are required, unlike in a colour track, where Vec pads a shorter list. Values are
// not clamped, so components above 1 pass through.
Color ColorOf(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() < 3) Fail(where, "expected [r, g, b] or [r, g, b, a]");
    const auto c = Vec(v, where, 1);
    return {c[0], c[1], c[2], v.size() >= 4 ? c[3] : 1.0f};
}

Color ColorOr(const Json& o, const char* key, Color fallback, const std::string& where) {
    auto it = o.find(key);
    return it == o.end() || it->is_null() ? fallback : ColorOf(*it, where + "." + key);
}

// A single number becomes a range with equal ends, so each draw from it gives that number. The
// order of the two ends is not checked here; ReadEmitter does so for the lifetime alone.
Range RangeOr(const Json& o, const char* key, Range fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return fallback;
    if (it->is_number()) {
        const float v = Number(*it, where + "." + key);
        return {v, v};
    }
    if (!it->is_array() || it->size() != 2) Fail(where + "." + key, "expected [min, max]");
    return {Number((*it)[0], where + "." + key + "[0]"), Number((*it)[1], where + "." + key + "[1]")};
}

Curve CurveOr(const Json& o, const char* key, const std::string& where) {
    Curve out;
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return out;
    if (!it->is_array()) Fail(where + "." + key, "expected [[t, value], ...]");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& k = (*it)[i];
        const std::string at = fmt::format("{}.{}[{}]", where, key, i);
        if (!k.is_array() || k.size() != 2) Fail(at, "expected [t, value]");
        out.emplace_back(Number(k[0], at), Number(k[1], at));
    }
    // Curve points may stand in any order in the file, unlike track keys. The sort is stable, so
    // two points with the same t keep their file order and can describe a jump.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

BlendMode BlendOr(const Json& o, const std::string& where) {
    const std::string b = StringOr(o, "blend", "alpha", where);
    if (b == "alpha") return BlendMode::Alpha;
    if (b == "add") return BlendMode::Add;
    Fail(where + ".blend", "unknown blend '" + b + "'");
}

Ease EaseOf(const std::string& name, const std::string& where) {
    static const std::map<std::string, Ease, std::less<>> eases = {
        {"linear", Ease::Linear},     {"inQuad", Ease::InQuad},     {"outQuad", Ease::OutQuad},
        {"inOutQuad", Ease::InOutQuad}, {"inCubic", Ease::InCubic}, {"outCubic", Ease::OutCubic},
        {"inOutCubic", Ease::InOutCubic}, {"outBack", Ease::OutBack}, {"inBack", Ease::InBack},
        {"inSine", Ease::InSine},     {"outSine", Ease::OutSine},   {"inOutSine", Ease::InOutSine},
    };
    auto it = eases.find(name);
    if (it == eases.end()) Fail(where, "unknown ease '" + name + "'");
    return it->second;
}

// A track needs a known property and at least one key; ease, loop and target have defaults. The
// target is kept as text, and nothing here checks that a node of that name exists.
Track ReadTrack(const Json& t, const std::string& where) {
    if (!t.is_object()) Fail(where, "expected a track object");
    static const std::map<std::string, TrackProperty, std::less<>> props = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},   {"rotation", TrackProperty::Rotation},
        {"alpha", TrackProperty::Alpha},       {"color", TrackProperty::Color},   {"fill", TrackProperty::Fill},
        {"active", TrackProperty::Active},
    };
    Track track;
    // A missing property becomes an empty name, which fails in the lookup below with the same
    // message as an unknown one.
    const std::string prop = StringOr(t, "property", "", where);
    auto p = props.find(prop);
    if (p == props.end()) Fail(where + ".property", "unknown property '" + prop + "'");
    track.property = p->second;
    track.ease = EaseOf(StringOr(t, "ease", "linear", where), where + ".ease");
    track.loop = BoolOr(t, "loop", false, where);
    track.target = StringOr(t, "target", "", where);
    auto keys = t.find("keys");
    if (keys == t.end() || !keys->is_array() || keys->empty()) Fail(where + ".keys", "expected [[time, value], ...]");
    float last = -1;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        const std::string at = fmt::format("{}.keys[{}]", where, i);
        if (!k.is_array() || k.size() != 2) Fail(at, "expected [time, value]");
        Keyframe key;
        key.time = Number(k[0], at + "[0]");
        // Refused rather than sorted, because Track::Evaluate searches the keys by halving. Equal
        // times pass and make a jump: with keys at 0, 0.5, 0.5 and 1, the value changes at 0.5
        // from the second key's to the third's.
        if (key.time < last) Fail(at, "keys out of time order");
        last = key.time;
        // Scale pads a bare [x, y] with z = 1; colours default to opaque.
        const float pad = track.property == TrackProperty::Scale || track.property == TrackProperty::Color ? 1 : 0;
        key.value = Vec(k[1], at + "[1]", pad);
        track.keys.push_back(key);
    }
    return track;
}

// A missing or null list gives no tracks; one bad track fails the whole prefab.
std::vector<Track> ReadTracks(const Json& o, const char* key, const std::string& where) {
    std::vector<Track> out;
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return out;
    if (!it->is_array()) Fail(where + "." + key, "expected a list of tracks");
    for (std::size_t i = 0; i < it->size(); ++i)
        out.push_back(ReadTrack((*it)[i], fmt::format("{}.{}[{}]", where, key, i)));
    return out;
}

SpriteLayer ReadSprite(const Json& s, const std::string& where) {
    if (!s.is_object()) Fail(where, "expected a sprite object");
    SpriteLayer layer;
    // A missing or null key leaves layer.key at its default, so a layer may exist without naming a
    // sprite.
    if (auto k = s.find("key"); k != s.end() && !k->is_null()) {
        if (!k->is_string()) Fail(where + ".key", "expected a text or null");
        layer.key = k->get<std::string>();
    }
    layer.order = IntOr(s, "order", 0, where);
    layer.color = ColorOr(s, "color", Color{}, where);
    layer.blend = BlendOr(s, where);
    const std::string mode = StringOr(s, "drawMode", "simple", where);
    if (mode != "simple" && mode != "sliced") Fail(where + ".drawMode", "unknown draw mode '" + mode + "'");
    layer.sliced = mode == "sliced";
    // Assigned only when the file gives a size, otherwise the layer's own default stays. The {1,
    // 1} is never used, since missing and null are ruled out first.
    if (s.contains("size") && !s["size"].is_null()) layer.size = Vec2Or(s, "size", {1, 1}, where);
    const std::string mask = StringOr(s, "mask", "none", where);
    if (mask == "none") layer.mask = MaskMode::None;
    else if (mask == "inside") layer.mask = MaskMode::Inside;
    else if (mask == "outside") layer.mask = MaskMode::Outside;
    else Fail(where + ".mask", "unknown mask '" + mask + "'");
    return layer;
}

// Two kinds of bad input are treated differently: out-of-range delays, durations, counts and rates
// are clamped silently, while wrong types, unknown words and an impossible lifetime fail with
// their path.
Emitter ReadEmitter(const Json& e, const std::string& where) {
    if (!e.is_object()) Fail(where, "expected an emitter object");
    Emitter em;
    em.name = StringOr(e, "name", "", where);
    em.sprite = StringOr(e, "sprite", "", where);
    em.order = IntOr(e, "order", 0, where);
    em.blend = BlendOr(e, where);
    // Clamped before the cast because a negative number would wrap: -1 becomes 0 and not
    // 4294967295.
    em.seed = static_cast<std::uint32_t>(std::max(0, IntOr(e, "seed", 1, where)));
    em.delay = std::max(0.0f, NumberOr(e, "delay", 0, where));
    em.duration = std::max(0.0f, NumberOr(e, "duration", 0, where));
    em.loop = BoolOr(e, "loop", false, where);
    // ParticleRuntime keeps at most 512 particles alive per emitter, so a burst of 1000 yields
    // 512.
    em.burst = std::clamp(IntOr(e, "burst", 0, where), 0, 1000);
    em.rate = std::clamp(NumberOr(e, "rate", 0, where), 0.0f, 1000.0f);
    if (auto sh = e.find("shape"); sh != e.end() && !sh->is_null()) {
        if (!sh->is_object()) Fail(where + ".shape", "expected a shape object");
        const std::string type = StringOr(*sh, "type", "circle", where + ".shape");
        if (type != "circle" && type != "box") Fail(where + ".shape.type", "unknown shape '" + type + "'");
        em.boxShape = type == "box";
        // radius, edge and size are read for both shapes, so a wrong type fails even in the member
        // the chosen shape does not use.
        em.radius = NumberOr(*sh, "radius", 0, where + ".shape");
        em.edge = BoolOr(*sh, "edge", false, where + ".shape");
        em.boxSize = Vec2Or(*sh, "size", {0, 0}, where + ".shape");
    }
    em.position = Vec2Or(e, "position", {0, 0}, where);
    em.lifetime = RangeOr(e, "lifetime", {1, 1}, where);
    // A single number above zero passes, since both ends are then equal.
    if (em.lifetime.min <= 0 || em.lifetime.max < em.lifetime.min) Fail(where + ".lifetime", "expected 0 < min <= max");
    em.speed = RangeOr(e, "speed", {0, 0}, where);
    em.angle = RangeOr(e, "angle", {0, 360}, where);
    em.radial = BoolOr(e, "radial", false, where);
    em.size = RangeOr(e, "size", {0.2f, 0.2f}, where);
    em.sizeOverLife = CurveOr(e, "sizeOverLife", where);
    em.alphaOverLife = CurveOr(e, "alphaOverLife", where);
    em.rotation = RangeOr(e, "rotation", {0, 0}, where);
    em.spin = RangeOr(e, "spin", {0, 0}, where);
    if (auto c = e.find("colors"); c != e.end() && !c->is_null()) {
        if (!c->is_array()) Fail(where + ".colors", "expected a list of colours");
        for (std::size_t i = 0; i < c->size(); ++i)
            em.colors.push_back(ColorOf((*c)[i], fmt::format("{}.colors[{}]", where, i)));
    }
    // ParticleRuntime::Spawn picks from this list without testing for an empty one, so there is
    // always at least one entry. An explicit [] in the file gets the default colour too.
    if (em.colors.empty()) em.colors.push_back(Color{});
    em.gravity = Vec2Or(e, "gravity", {0, 0}, where);
    const std::string space = StringOr(e, "space", "local", where);
    if (space != "local" && space != "world") Fail(where + ".space", "unknown space '" + space + "'");
    em.worldSpace = space == "world";
    em.follow = StringOr(e, "follow", "", where);
    return em;
}

Trail ReadTrail(const Json& t, const std::string& where) {
    if (!t.is_object()) Fail(where, "expected a trail object");
    Trail tr;
    tr.sprite = StringOr(t, "sprite", "", where);
    // The floor keeps the time above zero even when the file says 0 or less; minVertexDistance
    // gets the same treatment.
    tr.time = std::max(0.01f, NumberOr(t, "time", 0.2f, where));
    tr.startWidth = NumberOr(t, "startWidth", 0.5f, where);
    tr.endWidth = NumberOr(t, "endWidth", 0, where);
    tr.minVertexDistance = std::max(0.01f, NumberOr(t, "minVertexDistance", 0.1f, where));
    tr.color = ColorOr(t, "color", Color{}, where);
    // The default is white with alpha 0, whatever the start colour is.
    tr.endColor = ColorOr(t, "endColor", Color{1, 1, 1, 0}, where);
    tr.order = IntOr(t, "order", 0, where);
    tr.blend = BlendOr(t, where);
    tr.clearOnShow = BoolOr(t, "clearOnShow", true, where);
    return tr;
}

// The states member is required but may be an empty object. The default state and each `next` are
// stored as names and not compared with the list, so code that follows them has to cope with a
// name that is not there.
AnimatorData ReadAnimator(const Json& a, const std::string& where) {
    if (!a.is_object()) Fail(where, "expected an animator object");
    AnimatorData anim;
    anim.defaultState = StringOr(a, "default", "", where);
    auto states = a.find("states");
    if (states == a.end() || !states->is_object()) Fail(where + ".states", "expected an object of states");
    for (const auto& [name, s] : states->items()) {
        const std::string at = where + ".states." + name;
        if (!s.is_object()) Fail(at, "expected a state object");
        AnimState state;
        // Negative durations become 0. The duration is independent of the tracks: nothing here
        // compares it with their last key.
        state.duration = std::max(0.0f, NumberOr(s, "duration", 0, at));
        state.loop = BoolOr(s, "loop", false, at);
        state.next = StringOr(s, "next", "", at);
        state.tracks = ReadTracks(s, "tracks", at);
        anim.states.emplace_back(name, std::move(state));
    }
    return anim;
}

// Reads a node's own parts first and its children last, calling itself with depth + 1. No reader
// catches BadMember, so the first bad member anywhere in the tree ends the parse and no partial
// tree gets out.
Node ReadNode(const Json& n, const std::string& where, int depth) {
    if (depth > kMaxNodeDepth) Fail(where, "nodes nest too deep");
    if (!n.is_object()) Fail(where, "expected a node object");
    Node node;
    node.name = StringOr(n, "name", "", where);
    // Missing, null and empty names all end here. Names need not be unique among siblings; no
    // reader compares them.
    if (node.name.empty()) Fail(where + ".name", "a node needs a name");
    node.active = BoolOr(n, "active", true, where);
    node.position = Vec3Or(n, "position", {0, 0, 0}, where);
    node.rotation = NumberOr(n, "rotation", 0, where);
    node.scale = Vec3Or(n, "scale", {1, 1, 1}, where);
    // The parts from here on are optional. Missing and null both leave the member as Node made it,
    // so a file can write null for a part it does not want.
    if (auto s = n.find("sprite"); s != n.end() && !s->is_null()) node.sprite = ReadSprite(*s, where + ".sprite");
    if (auto c = n.find("collider"); c != n.end() && !c->is_null()) {
        if (!c->is_object()) Fail(where + ".collider", "expected a collider object");
        // The type may be left out and then means box; any other word is an error, so a file
        // cannot silently get the wrong shape.
        if (StringOr(*c, "type", "box", where + ".collider") != "box") Fail(where + ".collider.type", "only box colliders");
        node.collider = BoxCollider{Vec2Or(*c, "size", {1, 1}, where + ".collider"),
                                    Vec2Or(*c, "offset", {0, 0}, where + ".collider")};
    }
    if (auto a = n.find("animator"); a != n.end() && !a->is_null()) node.animator = ReadAnimator(*a, where + ".animator");
    node.tracks = ReadTracks(n, "tracks", where);
    if (auto e = n.find("emitters"); e != n.end() && !e->is_null()) {
        if (!e->is_array()) Fail(where + ".emitters", "expected a list of emitters");
        for (std::size_t i = 0; i < e->size(); ++i)
            node.emitters.push_back(ReadEmitter((*e)[i], fmt::format("{}.emitters[{}]", where, i)));
    }
    if (auto t = n.find("trail"); t != n.end() && !t->is_null()) node.trail = ReadTrail(*t, where + ".trail");
    if (auto e = n.find("effs"); e != n.end() && !e->is_null()) {
        if (!e->is_array()) Fail(where + ".effs", "expected a list of child names");
        for (std::size_t i = 0; i < e->size(); ++i) {
            if (!(*e)[i].is_string()) Fail(fmt::format("{}.effs[{}]", where, i), "expected a text");
            // Only the names are stored; they are not matched against the children read below.
            node.effs.push_back((*e)[i].get<std::string>());
        }
    }
    if (auto c = n.find("children"); c != n.end() && !c->is_null()) {
        if (!c->is_array()) Fail(where + ".children", "expected a list of nodes");
        for (std::size_t i = 0; i < c->size(); ++i)
            node.children.push_back(ReadNode((*c)[i], fmt::format("{}.children[{}]", where, i), depth + 1));
    }
    return node;
}

} // namespace

// Holds the first value before the first key and the last value after the last key, and eases
// between neighbours otherwise. Linear keys (0, 0) and (2, 10) at time 0.5 give a quarter of the
// way, 2.5. Without keys the result is all zeros.
TrackValue Track::Evaluate(float time) const {
    if (keys.empty()) return {};
    const float len = length();
    // Wraps the time into the range from 0 up to len: with len 2, a time of 5 becomes 1. Negative
    // times count as 0, and the test on len avoids a remainder by zero, which would be NaN.
    if (loop && len > 0) time = std::fmod(std::max(0.0f, time), len);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above leave only times strictly between
    // the first and last key, so both `it` and `it - 1` are valid keys.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    // The earlier key's value holds until the next key's time, because a blend between on and off
    // would have no meaning.
    if (property == TrackProperty::Active) return a.value;  // stepped
    const float span = b.time - a.time;
    const float t = span <= 0 ? 1 : engine::Evaluate(ease, (time - a.time) / span);
    TrackValue out;
    // All four entries are blended for every property; unused ones carry just their padding.
    for (int i = 0; i < 4; ++i) out[i] = Lerp(a.value[i], b.value[i], t);
    return out;
}

// Straight lines between points, without easing: (0, 1) and (1, 0) at t 0.25 give 0.75. Outside
// the points the nearest end value holds, and an empty curve gives the fallback.
float EvaluateCurve(const Curve& curve, float t, float fallback) {
    if (curve.empty()) return fallback;
    if (t <= curve.front().first) return curve.front().second;
    if (t >= curve.back().first) return curve.back().second;
    for (std::size_t i = 1; i < curve.size(); ++i) {
        // The first point at or after t closes the segment. Where two inner points share a t, that
        // exact t still gives the earlier point's value, whereas Track::Evaluate takes the later
        // key.
        if (t <= curve[i].first) {
            const auto& a = curve[i - 1];
            const auto& b = curve[i];
            const float span = b.first - a.first;
            return span <= 0 ? b.second : Lerp(a.second, b.second, (t - a.first) / span);
        }
    }
    return curve.back().second;
}

// Gives either a complete asset or nullopt with the reason in `error`. Exceptions from the readers
// and from the JSON library are caught below and do not reach the caller.
std::optional<PrefabAsset> ParsePrefab(std::string_view text, std::string& error) {
    const Json doc = ParseJson(text, &error);
    // Text that is not JSON arrives as a discarded value, not as an exception, so it is handled
    // before the try block.
    if (doc.is_discarded()) return std::nullopt;
    try {
        if (!doc.is_object()) Fail("(file)", "expected an object");
        // Format and version are tested before anything else, so a file of another kind is refused
        // for that reason and not for some odd member. A missing version reads as 0 and is refused
        // as well.
        if (StringOr(doc, "format", "", "(file)") != "popgrove.prefab") Fail("format", "expected \"popgrove.prefab\"");
        if (IntOr(doc, "version", 0, "(file)") != 1) Fail("version", "only version 1 is known");
        PrefabAsset asset;
        asset.name = StringOr(doc, "name", "", "(file)");
        if (auto p = doc.find("poolItem"); p != doc.end() && !p->is_null()) {
            if (!p->is_string()) Fail("poolItem", "expected a text or null");
            asset.poolItem = p->get<std::string>();
        }
        asset.inPoolTime = NumberOr(doc, "inPoolTime", 1.0f, "(file)");
        if (asset.inPoolTime < 0) Fail("inPoolTime", "must not be negative");
        asset.visualChild = StringOr(doc, "visualChild", "", "(file)");
        asset.lightChild = StringOr(doc, "lightChild", "", "(file)");
        auto root = doc.find("root");
        // Only a missing root is caught here; a null or a list goes on to ReadNode, which refuses
        // it as not being an object.
        if (root == doc.end()) Fail("root", "missing");
        asset.root = ReadNode(*root, "root", 0);
        return asset;
    } catch (const BadMember& bad) {
        error = bad.message;
        return std::nullopt;
    } catch (const Json::exception& e) {
        // Covers errors raised by the JSON library itself, whose text has no member path from
        // `where`.
        error = e.what();
        return std::nullopt;
    }
}

} // namespace engine::prefab
