// The prefab runtime: parse errors that name the member, the element prefab's parts, keyframe
// tracks restarting on every show, indexed variants, particles and trails.
#include "shell/asset/AssetFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/Physics2D.h"
#include "engine/prefab/PrefabPlayer.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/DrawSync.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::prefab;

namespace {

// The root text is pasted in as it stands, so it must be valid JSON by itself. The header around
// it is well formed, which leaves the root as the only reason a case built with this can fail.
std::string Prefab(const std::string& root) {
    return R"({"format":"popgrove.prefab","version":1,"name":"T","root":)" + root + "}";
}

} // namespace

TEST(PrefabParse, BadMembersAreNamedAndNothingThrows) {
    struct Case {
        std::string text, error;
    };
    const std::vector<Case> cases = {
        {"{", "not JSON"},
        {R"({"format":"other","version":1,"root":{"name":"a"}})", "format"},
        {Prefab(R"({"name":"a","children":[{"name":"b","tracks":[{"property":"size","keys":[[0,1]]}]}]})"),
         "root.children[0].tracks[0].property"},
        {Prefab(R"({"name":"a","tracks":[{"property":"scale","keys":[[0.5,[1,1]],[0.1,[2,2]]]}]})"),
         "root.tracks[0].keys[1]: keys out of time order"},
        {Prefab(R"({"name":"a","emitters":[{"sprite":"x","lifetime":[0,1]}]})"), "root.emitters[0].lifetime"},
        {Prefab(R"({"name":"a","sprite":{"key":3}})"), "root.sprite.key"},
        {Prefab(R"({"name":"a","position":"up"})"), "root.position"},
        {Prefab(R"({"children":[]})"), "root.name"},
    };
    // Each error is matched as a substring, so the wording around the member's path may change
    // while the path itself may not. The text goes into the first failure message because several
    // cases differ by one member only.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParsePrefab(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string deep = R"({"name":"n"})";
    // Built from the inside out: 40 wraps around one leaf give a chain of 41 objects below the
    // outer header. Every level is a valid node, so depth is the only thing left to refuse. The
    // exact limit is not fixed here.
    for (int i = 0; i < 40; ++i) deep = R"({"name":"n","children":[)" + deep + "]}";
    std::string error;
    EXPECT_FALSE(ParsePrefab(Prefab(deep), error));
    EXPECT_NE(error.find("nest too deep"), std::string::npos);
}

TEST(PrefabParse, TrackValuesEaseHoldAndLoop) {
    std::string error;
    // Three tracks, read back below by index in this order: a plain one, a looping one and a
    // stepped one.
    auto asset = ParsePrefab(Prefab(R"({"name":"a","tracks":[
        {"property":"scale","keys":[[0,[0,1]],[1,[2,3]]]},
        {"property":"rotation","keys":[[0,0],[0.5,90]],"loop":true},
        {"property":"active","keys":[[0,0],[0.2,1]]}]})"), error);
    ASSERT_TRUE(asset) << error;
    const auto& t = asset->root.tracks;
    // A time before the first key gives the first key's value instead of running the curve
    // backwards.
    EXPECT_FLOAT_EQ(t[0].Evaluate(-1)[0], 0);
    // Half way from [0,1] to [2,3] is [1,2], and index 1 is y, hence 2.
    EXPECT_FLOAT_EQ(t[0].Evaluate(0.5f)[1], 2);
    EXPECT_FLOAT_EQ(t[0].Evaluate(0.5f)[2], 1);  // a bare [x, y] scale keeps z = 1
    EXPECT_FLOAT_EQ(t[0].Evaluate(5)[0], 2);     // holds after the last key
    // The last key sets the loop's length, 0.5 s. So 0.75 wraps to 0.25, half way from 0 to 90
    // degrees, which is 45.
    EXPECT_FLOAT_EQ(t[1].Evaluate(0.75f)[0], 45);
    EXPECT_FLOAT_EQ(t[2].Evaluate(0.19f)[0], 0);  // stepped
    // The new value counts from the key's own time on: 0.19 still reads 0, 0.2 already reads 1.
    EXPECT_FLOAT_EQ(t[2].Evaluate(0.2f)[0], 1);
}

TEST_F(AssetTest, MissingPrefabLogsOnceAndYieldsNull) {
    // Start with nothing remembered, so an earlier miss of the same name cannot swallow the one
    // line expected below.
    Prefabs::ClearCache();
    EXPECT_EQ(Prefabs::Instantiate("Prefab/eff/no_such_effect"), nullptr);
    EXPECT_EQ(Prefabs::Load("Prefab/eff/no_such_effect"), nullptr);
    int lines = 0;
    // The comparison adds 0 or 1, so this counts lines that mention the prefab, not mentions. Two
    // misses through two entry points must share a single line.
    for (const auto& l : logs.Lines()) lines += l.find("no_such_effect") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AssetTest, ElementPrefabHasItsVisualLightColliderAndAnimatorStates) {
    auto asset = Prefabs::Load("Prefab/ele/ele_prefab");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->visualChild, "ele");
    GameObject* go = Prefabs::Instantiate(asset, nullptr, {2, 3, 0});
    ASSERT_TRUE(go);
    EXPECT_EQ(go->position(), (Vector3{2, 3, 0}));
    GameObject* ele = go->FindChild("ele");
    GameObject* light = go->FindChild("light");
    ASSERT_TRUE(ele && light);
    EXPECT_FALSE(light->activeSelf());
    auto* sr = ele->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sr);
    EXPECT_EQ(sr->sprite, nullptr);  // set by the board
    EXPECT_EQ(sr->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(sr->sortingOrder, -100);
    EXPECT_EQ(sr->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    ASSERT_TRUE(go->GetComponent<BoxCollider2D>());
    // The object stands at (2, 3), so this point lies 0.4 right of it and 0.4 above. It passes
    // only if the collider follows the position given to Instantiate and reaches that far.
    EXPECT_TRUE(go->GetComponent<BoxCollider2D>()->ContainsWorldPoint({2.4f, 3.4f, 0}));

    auto* anim = go->GetComponent<PrefabAnimator>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->currentState(), "ele_idle");
    for (const char* s : {"ele_idle", "ele_scale", "ele_drop", "ele_shake"}) EXPECT_TRUE(anim->HasState(s)) << s;
    anim->Play("ele_scale");
    Frames(24);  // 0.4 s: the pulse's peak
    EXPECT_NEAR(ele->localScale.x, 1.12f, 0.01f);
    // The drop starts while the pulse is still at its peak of about 1.12, so the scale check at
    // the end also shows that nothing of the interrupted state is left behind.
    anim->Play("ele_drop");
    Frames(30);  // 0.5 s: the landing ended and went back to rest
    EXPECT_EQ(anim->currentState(), "ele_idle");
    EXPECT_FLOAT_EQ(ele->localScale.x, 1);
}

TEST_F(AssetTest, TracksRestartEachTimeTheEffectIsShown) {
    GameObject* go = Prefabs::Instantiate("Prefab/eff/Same_Ball_Line");
    ASSERT_TRUE(go);
    GameObject* image = go->FindChild("Image");
    ASSERT_TRUE(image);
    Frames(12);  // 0.2 s into a 0.4 s growth
    EXPECT_GT(image->localScale.x, 0.5f);
    EXPECT_LT(image->localScale.x, 1.0f);
    // 42 frames in all, 0.7 s: the growth is over and the scale holds its last key exactly.
    Frames(30);
    EXPECT_FLOAT_EQ(image->localScale.x, 1);

    // Hidden while fully grown. Without a restart the image would come back at scale 1, so a value
    // below 0.2 after one frame can only come from the track's beginning.
    go->SetActive(false);
    Frames(2);
    go->SetActive(true);
    Frames(1);  // noticed on its first frame back
    EXPECT_LT(image->localScale.x, 0.2f);
}

TEST_F(AssetTest, VariantsShowOneChildByIndex) {
    GameObject* go = Prefabs::Instantiate("Prefab/eff/SFX_Same_Ball");
    ASSERT_TRUE(go);
    auto* variants = go->GetComponent<EffVariants>();
    ASSERT_TRUE(variants);
    ASSERT_EQ(variants->effs.size(), 5u);
    variants->ShowCode(2);
    for (std::size_t i = 0; i < variants->effs.size(); ++i)
        EXPECT_EQ(go->FindChild(variants->effs[i])->activeSelf(), i == 2) << i;
    // An index past the five variants hides them all. It does not leave the previously shown one,
    // number 2, on screen.
    variants->ShowCode(9);
    for (const auto& name : variants->effs) EXPECT_FALSE(go->FindChild(name)->activeSelf());
}

TEST_F(AssetTest, BurstParticlesLiveTheirLifetimeAndRepeatExactlyOnTheNextShow) {
    GameObject* go = Prefabs::Instantiate("Prefab/eff/eff_putong_1");
    ASSERT_TRUE(go);
    auto* player = go->GetComponent<PrefabPlayer>();
    // The burst is emitted by the player's update, so one frame has to pass before there is
    // anything to count.
    Frames(1);
    EXPECT_EQ(player->liveParticles(), 19u);  // 12 shards + 7 sparks
    GameObject* shards = go->FindChild(std::string(ParticleRuntime::kHolderPrefix) + "Shards");
    ASSERT_TRUE(shards);
    EXPECT_EQ(shards->childCount(), 0u) << "particle sprites are laid out only for a drawn frame";
    // Stands in for the drawn frame: it runs the layout that updates alone leave waiting, and only
    // then do the 12 shard sprites exist.
    DrawSync::RunPending();
    ASSERT_EQ(shards->childCount(), 12u);
    // Taken after exactly one frame of motion. The second run below is read after one frame too,
    // otherwise the positions could not be equal.
    const Vector3 firstRun = shards->GetChild(0)->localPosition;
    Frames(40);  // 0.67 s: past every lifetime
    EXPECT_EQ(player->liveParticles(), 0u);
    DrawSync::RunPending();
    // A dead particle's sprite is switched off but stays a child of the holder, which is what lets
    // the next show reuse it.
    EXPECT_FALSE(shards->GetChild(0)->activeSelf());

    go->SetActive(false);
    Frames(1);
    go->SetActive(true);
    // Tells the effect at once that it is visible again, so the restart does not depend on its own
    // update noticing the change.
    NotifyShown(go);
    Frames(1);
    EXPECT_EQ(player->liveParticles(), 19u);
    DrawSync::RunPending();
    EXPECT_EQ(shards->childCount(), 12u) << "the sprites are reused";
    EXPECT_TRUE(shards->GetChild(0)->activeSelf());
    EXPECT_EQ(shards->GetChild(0)->localPosition, firstRun);  // seeded: the same draw
}

TEST_F(AssetTest, TrailsFollowTheMotionAndClearWhenShownAgain) {
    GameObject* go = Prefabs::Instantiate("Prefab/eff/SFX_Rockets_trail_X");
    ASSERT_TRUE(go);
    GameObject* holder = go->FindChild(TrailRuntime::kHolderName);
    ASSERT_TRUE(holder);
    // One frame after each step, so the trail sees ten separate positions 0.3 apart and not a
    // single jump of 3 units.
    for (int i = 0; i < 10; ++i) {
        go->localPosition.x += 0.3f;
        Frames(1);
    }
    DrawSync::RunPending();
    std::size_t shown = 0;
    // Pieces of the trail that are not in use may remain as inactive children, so only active ones
    // are counted, not childCount.
    for (std::size_t i = 0; i < holder->childCount(); ++i) shown += holder->GetChild(i)->activeSelf();
    EXPECT_GE(shown, 8u);

    go->SetActive(false);
    Frames(1);
    go->SetActive(true);
    NotifyShown(go);
    // No frame runs between NotifyShown and this layout, so the trail has to be empty by now
    // without help from an update.
    DrawSync::RunPending();
    shown = 0;
    for (std::size_t i = 0; i < holder->childCount(); ++i) shown += holder->GetChild(i)->activeSelf();
    EXPECT_EQ(shown, 0u);  // no streak from where it was last used
}

// Damaged prefab files (bytes flipped, cut short) never crash: they are rejected, or they parse and
// then instantiate and play like any other.
TEST_F(AssetTest, DamagedPrefabTextsAreRejectedOrPlaySafely) {
    const auto text = Resources::LoadText("Prefab/eff/SFX_Rockets_trail_X");
    ASSERT_TRUE(text);
    // A fixed seed makes each run damage the text in the same way, so a failing round can be
    // repeated.
    std::uint64_t seed = 12345;
    auto next = [&] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // The multiplication wraps modulo 2^64 by design. The upper bits are used because the low
        // bits of such a generator repeat after short periods.
        return static_cast<std::size_t>(seed >> 33);
    };
    // Mostly characters with a meaning in JSON, so that the damage hits structure and numbers and
    // many texts get past the first character check.
    const std::string alphabet = "{}[],:\"0123456789.-e ";
    int parsed = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string damaged = *text;
        // One to four replacements per round. A replacement may land on the same character and
        // change nothing.
        for (int flips = 1 + static_cast<int>(next() % 4); flips > 0; --flips)
            damaged[next() % damaged.size()] = alphabet[next() % alphabet.size()];
        // Every fifth round also cuts the text to between 0 and size - 1 characters, so an empty
        // text is possible.
        if (round % 5 == 0) damaged.resize(next() % damaged.size());
        std::string error;
        auto asset = ParsePrefab(damaged, error);
        if (!asset) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++parsed;
        GameObject* go = Prefabs::Instantiate(std::make_shared<const PrefabAsset>(std::move(*asset)));
        ASSERT_TRUE(go);
        // Moved and run for two frames so that trails and tracks do work with the damaged values,
        // not just get created.
        go->localPosition.x += 1;
        Frames(2);
        // Destroyed each round, or the surviving effects would pile up and be updated in all later
        // rounds.
        GameObject::Destroy(go);
    }
    EXPECT_GT(parsed, 0);  // some damage lands in values and still parses
}
