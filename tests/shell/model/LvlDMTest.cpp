// The level model: current level, catalogue by code, colour-ball mapping, stars, seeds, entry.
#include "shell/model/LvlDM.h"

#include "config/table/TableWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "shell/model/UserRecord.h"
#include "shell/overlay/LoadingView.h"

#include <gtest/gtest.h>

#include <deque>

using namespace config;
using shell::LvlDM;

namespace {

std::unique_ptr<ElementInfo_GeneralModel> catalogue(std::initializer_list<std::tuple<int, const char*, int>> rows) {
    TableWriter w;
    int id = 0;
    for (const auto& [code, type, connect] : rows) {
        w.BeginRecord();
        w.writeInt(++id);
        w.writeInt(code);
        w.writeString("res" + std::to_string(id));
        w.writeString(type);
        w.writeInt(0);
        w.writeInt(connect);
        w.EndRecord();
    }
    return std::make_unique<ElementInfo_GeneralModel>(TableBytes{w.Finish(), "test"});
}

RandomRange scripted(std::deque<int>& values) {
    return [&values](int lo, int hi) {
        int v = values.empty() ? lo : values.front();
        if (!values.empty()) values.pop_front();
        EXPECT_GE(v, lo);
        EXPECT_LT(v, hi);
        return v;
    };
}

// The player record the models read, counting its saves.
class TestRecord final : public shell::UserRecord {
public:
    protocol::PlayerRecord record;
    int saves = 0;
    protocol::PlayerRecord& Get() override { return record; }
    void Save() override { ++saves; }
};

class LvlDMRecord : public ::testing::Test {
protected:
    void SetUp() override { user = &engine::Services::Emplace<shell::UserRecord, TestRecord>(); }
    void TearDown() override { engine::Services::Reset(); }
    TestRecord* user = nullptr;
};

} // namespace

TEST_F(LvlDMRecord, CurrentLevel) {
    LvlDM dm;
    user->record.curLevelID = 0;
    EXPECT_EQ(dm.curLevel(), 1); // curLevelID 0 plays level 1
    user->record.curLevelID = 17;
    EXPECT_EQ(dm.curLevel(), 17);
    dm.testLevelID = 5;
    EXPECT_EQ(dm.curLevel(), 5);
}

TEST(LvlDM, CatalogueByCodeAndColourBalls) {
    LocalModelManager tables;
    // Code 3 appears twice: the later row replaces the earlier one in place. Two balls for colour 1:
    // the first in catalogue order wins.
    tables.SetElementInfo_GeneralModelInstance(
        catalogue({{1, "red", 1}, {3, "blue", 3}, {22, "j", 1}, {21, "j", 1}, {3, "green", 3}, {8, "j", 0}}));
    LvlDM dm;
    dm.Init(tables);
    EXPECT_EQ(dm.eleInfoDic.Count(), 5u);
    ASSERT_NE(dm.GetEleByCode(3), nullptr);
    EXPECT_EQ(dm.GetEleByCode(3)->EleType, "green");
    EXPECT_EQ(std::next(dm.eleInfoDic.begin())->first, 3);
    EXPECT_EQ(dm.GetEleByCode(99), nullptr);
    EXPECT_EQ(dm.GetEleSpecialCodeByOrginCode_TypeJ(1), 22);
    EXPECT_EQ(dm.GetEleSpecialCodeByOrginCode_TypeJ(3), 8); // no ball of that colour
    EXPECT_EQ(dm.GetEleSpecialCodeByOrginCode_TypeJ(0), 8);
}

TEST(LvlDM, CurrentLayoutFallsBackToLv0) {
    LevelSources s;
    s.builtInLv0 = [] { return std::optional<std::string>(R"({"lvl":0,"sizeX":5,"sizeY":6})"); };
    LevelLoader loader(s);
    LvlDM dm;
    dm.testLevelID = 9;
    auto l = dm.GetCurLvlData(loader);
    EXPECT_EQ(l->lvl, 9);
    EXPECT_EQ(l->sizeY, 6);
}

TEST(LvlDM, GameEndStarsAndUiModel) {
    LvlDM dm;
    int opened = 0;
    dm.openGameEndView = [&] { ++opened; };
    for (int left : {0, 7}) {
        dm.GameEnd(true, left);
        EXPECT_EQ(dm.curStarCount, 3);
        dm.GameEnd(false, left);
        EXPECT_EQ(dm.curStarCount, 0);
    }
    EXPECT_EQ(opened, 4);
    std::vector<bool> seen;
    dm.onUIModelChanged = [&](bool v) { seen.push_back(v); };
    dm.isUIModel(true);
    dm.isUIModel(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(dm.isUIModel());
}

TEST_F(LvlDMRecord, SeedReward) {
    LvlDM dm;
    std::deque<int> dice;
    for (int lvl : {1, 3}) {
        dm.testLevelID = lvl;
        EXPECT_TRUE(dm.RandSeedReward(scripted(dice)).empty());
    }
    dm.testLevelID = 4;
    auto four = dm.RandSeedReward(scripted(dice));
    ASSERT_EQ(four.Count(), 1u);
    EXPECT_EQ(*four.Find(1), 1);

    dm.testLevelID = 5;
    dice = {2, 1, 3, 1, 4}; // two draws: code index 1 (code 2) x3, again code 2 x4
    auto same = dm.RandSeedReward(scripted(dice));
    ASSERT_EQ(same.Count(), 1u);
    EXPECT_EQ(*same.Find(2), 4); // a repeated code keeps the later count
    dice = {2, 0, 2, 3, 4};
    auto two = dm.RandSeedReward(scripted(dice));
    EXPECT_EQ(two.Count(), 2u);
    EXPECT_EQ(*two.Find(1), 2);
    EXPECT_EQ(*two.Find(4), 4);

    // Credited to the record's stock, which is then stored.
    user->record.seedCodeNumDic.Set(4, 1);
    dm.AddSeedNum(two);
    EXPECT_EQ(*user->record.seedCodeNumDic.Find(4), 5);
    EXPECT_EQ(*user->record.seedCodeNumDic.Find(1), 2);
    EXPECT_EQ(user->saves, 1);
}

// Entering resets the model for the new scene, recalls the board's objects, covers the change and
// reloads the play scene at the end of the frame.
TEST(LvlDM, EnterLvl) {
    auto& world = engine::World::Get();
    int built = 0;
    world.RegisterScene(LvlDM::kPlayScene, [&] { ++built; });
    LvlDM dm;
    int recalled = 0;
    std::vector<bool> masks;
    dm.recoverElements = [&] { ++recalled; };
    dm.onUIModelChanged = [&](bool v) { masks.push_back(v); };
    dm.isGameEnding = true;
    dm.isUIModel(true);
    for (int mode : {1, 0}) {
        dm.EnterLvl(mode);
        EXPECT_EQ(dm.SceneModel, mode);
        EXPECT_FALSE(dm.isUIModel());
        EXPECT_FALSE(dm.isGameEnding);
        ASSERT_NE(shell::LoadingView::instance(), nullptr);
        EXPECT_TRUE(shell::LoadingView::instance()->gameObject()->activeSelf());
        world.EndFrame();
    }
    EXPECT_EQ(recalled, 2);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(masks, (std::vector<bool>{true, false, false}));
    world.Clear();
}
