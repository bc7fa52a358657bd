// The resource manager: start-up (safe area, preload readiness, effect templates, one instance)
// and level loading through the catalogue, the persistent folder, the server hook and "lv_0".
#include "shell/asset/AssetFixture.h"
#include "config/level/LevelBlocks.h"
#include "engine/core/GameObject.h"
#include "shell/asset/AddressMgr.h"
#include "shell/asset/ResMgr.h"

#include <gtest/gtest.h>

#include <fstream>

using shell::AddressMgr;
using shell::ResMgr;

namespace {

// Runs each test against the packaged catalogue and a persistent data folder, with helpers that
// start a manager, load a level and forge block files.
class ResMgrTest : public AssetTest {
protected:
    void TearDown() override {
        // The requester is static and the tests' lambdas capture their locals by reference, so one
        // left installed would outlive what it points to.
        ResMgr::SetLevelRequester(nullptr);
        AssetTest::TearDown();
    }
    // A ResMgr as the login scene makes it, after its first frame (Start has run).
    static ResMgr& Started() {
        auto* object = engine::GameObject::Create("ResMgr");
        auto* mgr = object->AddComponent<ResMgr>();
        Frames(1);
        return *mgr;
    }
    // True means that the callback came within 200 frames, not that the level exists: a load can
    // end without a record, so callers check levels() as well.
    static bool Load(ResMgr& mgr, int level) {
        bool done = false;
        mgr.LoadLevel(level, [&] { done = true; });
        return FramesUntil([&] { return done; }, 200);
    }
    // Levels that pass the block check against the packaged catalogue (saved and downloaded
    // blocks must).
    static std::string Block(int start, int count, int limit) {
        // Block(221, 20, 33) describes levels 221 to 240, each with limitNum 33. The limit serves
        // as a mark by which a test can tell where a loaded level came from.
        std::string s = R"({"list":[)";
        for (int i = 0; i < count; ++i)
            s += (i ? "," : "") + std::string(R"({"lvl":)") + std::to_string(start + i) +
                 R"(,"sizeX":6,"sizeY":7,"target":{"limitNum":)" + std::to_string(limit) +
                 R"(,"randCodes":[1,2],"randCodesWeight":[1,1],"taskCodeNum":{"mkeys":[1],"mvalues":[5]}}})";
        return s + "]}";
    }
};

} // namespace

TEST_F(ResMgrTest, SafeAreaCutOutsBecomeReferencePixels) {
    struct Case {
        int height;
        float safeHeight, offset;
    };
    // The height that the safe area leaves out is scaled to a 1920-pixel-high reference: 2400 -
    // 2320 = 80, and 80 * 1920 / 2400 = 64. On the 960 screen 60 missing pixels grow to 120.
    for (const Case c : {Case{2400, 2320, 64}, Case{1920, 1920, 0}, Case{960, 900, 120}}) {
        // Each case needs a new manager, and the screen must be set before Instance() makes it.
        engine::Engine::Reset();
        engine::Screen::SetSize(1080, c.height);
        engine::Screen::SetSafeArea({0, 0, 1080, c.safeHeight});
        auto& mgr = ResMgr::Instance();
        EXPECT_FLOAT_EQ(mgr.offsetHeight, c.offset) << c.height;
        EXPECT_EQ(ResMgr::targetFrameRate(), 60);
    }
}

TEST_F(ResMgrTest, ReadinessSlotRunsWhenTheSecondPreloadEnds) {
    auto& mgr = Started();
    EXPECT_TRUE(AddressMgr::Instance().isCompleteUpdate);
    EXPECT_TRUE(logs.Has("info|OnAddressUpdateComplete : True"));
    int first = 0, second = 0;
    mgr.OnResReady([&] { ++first; });
    mgr.OnResReady([&] { ++second; });  // replaces the first
    // Both callbacks were registered before readiness; otherwise the first would have run at once
    // instead of being replaced.
    EXPECT_FALSE(mgr.isReady());
    ASSERT_TRUE(FramesUntil([&] { return mgr.isReady(); }, 20));
    EXPECT_EQ(mgr.resLoadCompNum, 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Preloaded: the board's sprites and the clips are in the cache.
    auto& address = AddressMgr::Instance();
    EXPECT_TRUE(address.GetMoreRes<engine::Sprite>(ResMgr::eleSpriteLabel, false));
    EXPECT_TRUE(address.GetRes<engine::Sprite>("block_red", false));
    EXPECT_TRUE(address.GetRes<engine::AudioClip>("item_place", false));
    // Equal pointers show that LoadEleSprite hands out the cached sprite and not a second one.
    EXPECT_EQ(mgr.LoadEleSprite("block_red"), address.GetRes<engine::Sprite>("block_red"));
    EXPECT_TRUE(mgr.LoadSound("win"));

    int late = 0;
    mgr.OnResReady([&] { ++late; });
    EXPECT_EQ(late, 1);  // already ready: at once
}

TEST_F(ResMgrTest, FailedPreloadsStillCountTowardsReadiness) {
    // Every label load fails at once with no assets; other requests still go to the catalogue.
    struct Empty : shell::CatalogueAssetLoader {
        void LoadAll(engine::AssetType, const std::string&, std::function<void(bool, shell::NamedAssets)> done) override {
            done(false, {});
        }
    };
    // The loader goes in before the manager starts, so that both preloads meet it.
    AddressMgr::Instance().SetLoader(std::make_shared<Empty>());
    auto& mgr = Started();
    bool ready = false;
    mgr.OnResReady([&] { ready = true; });
    EXPECT_TRUE(FramesUntil([&] { return ready; }, 20));
    // Nothing was cached, so readiness counts preloads that have ended, whether or not they
    // succeeded.
    EXPECT_EQ(AddressMgr::Instance().GetMoreRes<engine::Sprite>(ResMgr::eleSpriteLabel, false), nullptr);
}

TEST_F(ResMgrTest, EffectTemplatesAreWarmedAfterATenthOfASecond) {
    auto& mgr = Started();
    // With the frame run by Started() this makes five, still too few for the delay to pass.
    Frames(4);
    EXPECT_EQ(mgr.warmedEffects, 0);
    ASSERT_TRUE(FramesUntil([&] { return mgr.warmedEffects == 20; }, 60));
    EXPECT_FALSE(Logged("effect template"));
}

TEST_F(ResMgrTest, ASecondCopyRemovesItselfAndTheFirstSurvivesSceneLoads) {
    auto& first = Started();
    auto* other = engine::GameObject::Create("ResMgr (copy)");
    other->AddComponent<ResMgr>();
    Frames(1);
    EXPECT_EQ(&ResMgr::Instance(), &first);
    EXPECT_EQ(engine::GameObject::Find("ResMgr (copy)"), nullptr);

    // The scene builds nothing, so a manager found after the load must have been carried over.
    engine::World::Get().RegisterScene("empty", [] {});
    engine::World::Get().LoadScene("empty");
    Frames(1);
    EXPECT_EQ(&ResMgr::Instance(), &first);
    EXPECT_TRUE(first.gameObject()->persistent());
}

TEST_F(ResMgrTest, PackagedBlocksLoadOnceAndStayCached) {
    auto& mgr = Started();
    // Levels come in blocks of 20 starting at 1, 21, 41 and so on. Asking for level 20 loads all
    // of 1 to 20, so level 1 is there and 21 is not.
    ASSERT_TRUE(Load(mgr, 20));
    ASSERT_TRUE(mgr.levels().Find(1));
    EXPECT_EQ(mgr.levels().Find(20)->lvl, 20);
    EXPECT_FALSE(mgr.levels().Find(21));
    EXPECT_TRUE(AddressMgr::Instance().GetRes<shell::TextAsset>("lv_local_1_20", false));
}

TEST_F(ResMgrTest, PersistentCopyServesBlocksTheCatalogueLacks) {
    std::ofstream(engine::Paths::PersistentDataPath() / "lv_local_221_240.json") << Block(221, 20, 33);
    int requests = 0;
    ResMgr::SetLevelRequester([&](int, int, config::TextCompletion done) {
        ++requests;
        // The hook reports failure, so level 230 could not come from it; the zero count below also
        // shows that the folder is tried first.
        done(false, "");
    });
    auto& mgr = Started();
    ASSERT_TRUE(Load(mgr, 230));
    ASSERT_TRUE(mgr.levels().Find(230));
    EXPECT_EQ(mgr.levels().Find(230)->target.limitNum, 33);
    EXPECT_EQ(requests, 0);
}

TEST_F(ResMgrTest, DownloadedBlockIsSavedAndReusedOnTheNextStartWithoutARequest) {
    std::vector<std::pair<int, int>> asked;
    ResMgr::SetLevelRequester([&](int start, int end, config::TextCompletion done) {
        asked.emplace_back(start, end);
        done(true, Block(start, 20, 41));
    });
    {
        auto& mgr = Started();
        ASSERT_TRUE(Load(mgr, 245));
        EXPECT_EQ(mgr.levels().Find(245)->target.limitNum, 41);
    }
    // Level 245 is requested as its whole block, 241 to 260.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{241, 260}}));
    EXPECT_TRUE(std::filesystem::exists(engine::Paths::PersistentDataPath() / "lv_local_241_260.json"));

    engine::Engine::Reset();  // the next start: a new process's managers, same data folder
    auto& mgr = Started();
    // Another level of the same block: the reset dropped the levels in memory, so the saved file
    // has to supply it.
    ASSERT_TRUE(Load(mgr, 250));
    EXPECT_EQ(mgr.levels().Find(250)->lvl, 250);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(ResMgrTest, BeyondFortyAMissingBlockReusesAPackagedOneUnderTheNewNumbers) {
    auto& mgr = Started();
    ASSERT_TRUE(Load(mgr, 305));  // 301..320 is nowhere
    std::vector<int> ownNumbers;
    for (int lv = 301; lv <= 320; ++lv) {
        auto level = mgr.levels().Find(lv);
        ASSERT_TRUE(level) << lv;
        // The record is filed under the requested number but keeps its own lvl. If block 61 to 80
        // is picked, Find(305) returns the record whose lvl is 65.
        ownNumbers.push_back(level->lvl);
    }
    // One packaged block 41..220, in its own order.
    const int first = ownNumbers.front();
    // Which block is picked is not fixed, so the test checks only that it starts on a block
    // boundary, from 41 to 201, the start of 201 to 220.
    EXPECT_EQ((first - 1) % 20, 0);
    EXPECT_GE(first, 41);
    EXPECT_LE(first, 201);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ownNumbers[i], first + i);
}

TEST_F(ResMgrTest, UpToFortyAMissingBlockPlaysLv0UnderItsOwnNumber) {
    struct NoBlocks : shell::CatalogueAssetLoader {
        void GetDownloadSize(engine::AssetType type, const std::string& key,
                             std::function<void(bool, std::int64_t)> done) override {
            // A failed size query for text assets makes every level block look absent, while
            // sprites and clips load as usual.
            if (type == engine::AssetType::TextAsset) done(false, 0);
            else CatalogueAssetLoader::GetDownloadSize(type, key, std::move(done));
        }
    };
    AddressMgr::Instance().SetLoader(std::make_shared<NoBlocks>());
    auto& mgr = Started();
    ASSERT_TRUE(Load(mgr, 35));
    // Loading adds no entry for 35; the substitute is made only when GetOrSubstitute is asked for
    // it.
    EXPECT_FALSE(mgr.levels().Find(35));
    auto level = mgr.levels().GetOrSubstitute(35);
    EXPECT_EQ(level->lvl, 35);
    EXPECT_GT(level->sizeX, 0);
    EXPECT_TRUE(Logged("无此关卡，请检查配置！(暂时使用默认关卡) : 35"));
    EXPECT_EQ(mgr.levels().GetOrSubstitute(35), level);  // the same record later
}

TEST_F(ResMgrTest, BuiltInIconsComeFromTheTextureFolder) {
    auto& mgr = ResMgr::Instance();
    EXPECT_EQ(mgr.LoadFuirtIcon("no_such_icon"), nullptr);
    // The log names the path with its folder, not the bare icon name that was passed in.
    EXPECT_TRUE(Logged("no picture Texture/no_such_icon"));
}
