// Effect prefabs and the element prefab: every effect the board and screens take from the pool
// exists, parses, names only sprites the catalogue serves, and has the children and states the
// code looks up ("Image", the colour variants, the animator states, "light").
#include "asset_tree.h"

#include <gtest/gtest.h>

using namespace assets_test;
using nlohmann::json;

namespace {

const std::set<std::string> kProperties = {"position", "scale", "rotation", "alpha", "color", "fill", "active"};

// What one walk over a prefab gathers. Problems are kept as text with their place in the tree, so
// the walk continues past the first and the calling test reports them all.
struct Walk {
    std::set<std::string> sprites;
    std::vector<std::string> problems;
};

void CheckTracks(const json& tracks, const std::string& where, Walk& w) {
    for (const auto& t : tracks) {
        std::string prop = t.value("property", "");
        if (!kProperties.count(prop)) w.problems.push_back(where + ": unknown track property '" + prop + "'");
        // Starts below zero so that a first key at time 0 passes. Equal times are allowed: 0, 0.2,
        // 0.2 is in order, while 0.2 followed by 0.1 is reported.
        double last = -1;
        if (!t.contains("keys") || t["keys"].empty()) w.problems.push_back(where + ": track without keys");
        // The empty default lets a track without keys, already reported above, pass through the
        // loop without an access to a missing member.
        for (const auto& k : t.value("keys", json::array())) {
            double at = k.at(0).get<double>();
            if (at < last) w.problems.push_back(where + ": track keys out of time order");
            last = at;
        }
    }
}

// Visits a node and then its children, adding to the same Walk. The path grows by "/" and the name
// at each level, and an animator state is appended with "#", as in "/root#ele_idle".
void WalkNode(const json& n, const std::string& path, Walk& w) {
    std::string here = path + "/" + n.value("name", "?");
    // A null key is legal and is not collected, so a layer may have a sprite block without naming
    // a picture.
    if (n.contains("sprite") && n["sprite"].contains("key") && n["sprite"]["key"].is_string())
        w.sprites.insert(n["sprite"]["key"].get<std::string>());
    // A trail without a sprite goes in as an empty name and is then looked up in the catalogue
    // like the others; emitters below work the same way.
    if (n.contains("trail")) w.sprites.insert(n["trail"].value("sprite", ""));
    if (n.contains("tracks")) CheckTracks(n["tracks"], here, w);
    for (const auto& e : n.value("emitters", json::array())) {
        w.sprites.insert(e.value("sprite", ""));
        auto life = e.value("lifetime", std::vector<double>{});
        // The size is tested first, so the two indexed reads are valid. The pair is a minimum and
        // a maximum: [0.5, 0.5] passes, [0, 1] and [2, 1] are reported.
        if (life.size() != 2 || life[0] <= 0 || life[0] > life[1]) w.problems.push_back(here + ": bad emitter lifetime");
        // Either a burst or a steady rate is enough; an absent value counts as zero.
        if (e.value("burst", 0) <= 0 && e.value("rate", 0.0) <= 0) w.problems.push_back(here + ": emitter emits nothing");
    }
    if (n.contains("animator"))
        for (const auto& [state, s] : n["animator"]["states"].items()) CheckTracks(s["tracks"], here + "#" + state, w);
    for (const auto& c : n.value("children", json::array())) WalkNode(c, here, w);
}

// A pointer into `n` itself (never into a copy: `value()` would return one).
const json* Child(const json& n, const std::string& name) {
    // Looks at direct children only and returns the first with that name, or null. The pointer
    // lives as long as the document that `n` belongs to.
    auto it = n.find("children");
    if (it == n.end() || !it->is_array()) return nullptr;
    for (const auto& c : *it)
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

class Prefabs : public ::testing::Test {
protected:
    void SetUp() override {
        // Filtering by type matters because keys are unique only within a type: a clip of the same
        // name must not satisfy a sprite reference.
        for (const auto& [id, e] : LoadCatalogue())
            if (e.type == "Sprite") sprites.insert(e.key);
        ASSERT_FALSE(sprites.empty());
    }
    std::optional<json> Effect(const std::string& name) { return ReadJson(AssetsDir() / "Prefab/eff" / (name + ".json")); }
    std::set<std::string> sprites;
};

// The fixed names followed by one removal effect for each element code.
std::vector<std::string> AllEffectNames() {
    std::vector<std::string> names = NamedEffects();
    std::set<int> codes;
    // Every element that can leave the board shows "eff_putong_" + its code (the drop item is
    // collected, not removed, but a removal effect for it costs nothing and keeps the rule simple).
    for (const auto& r : LoadElementCsv())
        if (!r.resName.empty() && codes.insert(r.code).second) names.push_back("eff_putong_" + std::to_string(r.code));
    return names;
}

TEST_F(Prefabs, EveryEffectExistsAndNamesOnlyCataloguedSprites) {
    auto names = AllEffectNames();
    // Fails if the element table gave no rows, which would otherwise leave the removal effects
    // unchecked without notice.
    ASSERT_GT(names.size(), NamedEffects().size());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto p = Effect(name);
        ASSERT_TRUE(p) << "Prefab/eff/" << name << ".json missing or unreadable";
        EXPECT_EQ(p->value("name", ""), name);
        ASSERT_TRUE(p->contains("root"));
        Walk w;
        WalkNode((*p)["root"], "", w);
        for (const auto& s : w.sprites) EXPECT_TRUE(sprites.count(s)) << "sprite '" << s << "' is not catalogued";
        for (const auto& problem : w.problems) ADD_FAILURE() << problem;
    }
}

TEST_F(Prefabs, PoolItemsOnlyOnEffectsNobodyReturns) {
    for (const auto& name : AllEffectNames()) {
        SCOPED_TRACE(name);
        auto p = Effect(name);
        ASSERT_TRUE(p);
        // An absent poolItem and an explicit null mean the same: the effect does not return
        // itself.
        bool pooled = p->contains("poolItem") && !(*p)["poolItem"].is_null();
        if (CodeReturnedEffects().count(name)) {
            // The board pushes these back itself; a timed return as well would list them twice.
            EXPECT_FALSE(pooled);
        } else {
            ASSERT_TRUE(pooled) << "a fire-and-forget effect must return itself";
            EXPECT_EQ((*p)["poolItem"], "EffPoolItem");
            // A missing time reads as 0 and so fails the lower limit.
            double t = p->value("inPoolTime", 0.0);
            EXPECT_GT(t, 0.2);
            EXPECT_LT(t, 4.0);
        }
    }
    // Effects whose art runs on a fixed board clock must stay out until it has played.
    std::map<std::string, double> minimum = {{"SFX_Rockets_trail_X", 1.0}, {"SFX_Rockets_trail_Y", 1.0},
                                             {"SFX_Rockets_trail_XY", 1.0}, {"SFX_Bonb_normal", 0.5},
                                             {"SFX_Bonb_big", 1.8}, {"SFX_Rocket+Bomb", 0.9}, {"SFX_Hammer", 0.7}};
    // These names are all in NamedEffects(), and the loop above has already asserted that their
    // files load, so the optional can be used directly.
    for (const auto& [name, t] : minimum) EXPECT_GT(Effect(name)->value("inPoolTime", 0.0), t) << name;
}

TEST_F(Prefabs, ColourBallEffectHasAVariantForEveryColourItCanShow) {
    auto p = Effect("SFX_Same_Ball");
    ASSERT_TRUE(p);
    const json& root = (*p)["root"];
    // The list maps a variant index to the name of a child of the root.
    auto effs = root.value("effs", std::vector<std::string>{});
    std::set<int> wanted = {0};  // ball + bomb and ball + rocket show variant 0
    for (const auto& r : LoadElementCsv())
        if (r.eleType == "j") wanted.insert(r.connectCode);
    for (int i : wanted) {
        // Asserted because the next line indexes with it: a connect code of 3 needs at least four
        // names in the list.
        ASSERT_LT(std::size_t(i), effs.size()) << "no variant " << i;
        EXPECT_TRUE(Child(root, effs[std::size_t(i)])) << effs[std::size_t(i)] << " is not a child";
    }
    std::set<std::string> distinct(effs.begin(), effs.end());
    EXPECT_EQ(distinct.size(), effs.size()) << "each index needs its own child";
}

TEST_F(Prefabs, BallLineGrowsItsImageChildInPointFourSeconds) {
    auto p = Effect("Same_Ball_Line");
    ASSERT_TRUE(p);
    const json* image = Child((*p)["root"], "Image");
    ASSERT_TRUE(image);
    bool grows = false;
    for (const auto& t : image->value("tracks", json::array())) {
        if (t["property"] != "scale") continue;
        const auto& keys = t["keys"];
        // A key is a time followed by its value, so [0][1][0] is the first key's horizontal scale.
        // It has to go from 0 to 1, with the last key at 0.4.
        grows = keys.front()[1][0] == 0 && keys.back()[0].get<double>() == 0.4 && keys.back()[1][0] == 1;
    }
    EXPECT_TRUE(grows);
    // The line is scaled to distance x 0.12: its sprite spans 1 / 0.12 units from a left pivot.
    auto cat = LoadCatalogue();
    // at() throws if the sprite is not catalogued, which gtest reports as a failure of this test.
    const auto& line = cat.at("Sprite:" + (*image)["sprite"]["key"].get<std::string>());
    EXPECT_EQ(line.raw["pivot"][0], 0.0);
    auto png = ProbePng(AssetsDir() / line.file);
    ASSERT_TRUE(png);
    EXPECT_NEAR(png->width / line.raw["ppu"].get<double>(), 1 / 0.12, 0.02);
}

TEST_F(Prefabs, TrailsAreClearedWhenShown) {
    for (const char* name : {"SFX_Resultrail", "SFX_Rockets_trail_X", "SFX_Rockets_trail_Y", "SFX_Rockets_trail_XY"}) {
        auto p = Effect(name);
        ASSERT_TRUE(p);
        ASSERT_TRUE((*p)["root"].contains("trail")) << name;
        // A missing flag counts as false, so the prefab has to state it.
        EXPECT_TRUE((*p)["root"]["trail"].value("clearOnShow", false)) << name;
    }
}

TEST_F(Prefabs, ElementPrefabHasPictureColliderAnimatorLightAndVisualChild) {
    auto p = ReadJson(AssetsDir() / "Prefab/ele/ele_prefab.json");
    ASSERT_TRUE(p);
    const json& root = (*p)["root"];
    ASSERT_TRUE(root.contains("collider"));
    ASSERT_TRUE(root.contains("animator"));
    const auto& states = root["animator"]["states"];
    for (const char* s : {"ele_scale", "ele_idle", "ele_drop", "ele_shake"}) EXPECT_TRUE(states.contains(s)) << s;
    // The default state must be one of those listed.
    EXPECT_TRUE(states.contains(root["animator"].value("default", "")));
    // The names of the visual and light children stand at the top level of the prefab, beside the
    // root, while the children themselves are looked up under the root.
    const json* visual = Child(root, p->value("visualChild", ""));
    ASSERT_TRUE(visual);
    EXPECT_TRUE(visual->contains("sprite"));
    const json* light = Child(root, p->value("lightChild", ""));
    ASSERT_TRUE(light);
    // An absent flag counts as active, so the prefab must say false outright.
    EXPECT_FALSE(light->value("active", true)) << "the highlight starts hidden";
    Walk w;
    WalkNode(root, "", w);
    for (const auto& s : w.sprites) EXPECT_TRUE(sprites.count(s)) << s;
    for (const auto& problem : w.problems) ADD_FAILURE() << problem;
    // A track may leave its target out; one that names a target must name a direct child of the
    // root.
    for (const auto& [name, st] : states.items())
        for (const auto& t : st["tracks"]) EXPECT_TRUE(Child(root, t.value("target", "")) || t.value("target", "").empty()) << name;
}

} // namespace
