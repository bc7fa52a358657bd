// Bad data through the real client: layouts that list a cell twice, refills that cannot be made,
// board.load arguments that do not hold, a bad saved level block, and the booster buttons by name.
// Fixture codes as in board_e2e_test.cpp; 50 is a catalogue row whose sprite does not exist.
#include "BoardScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace board_e2e;

// board.load of a 2 x 2 board from cell entries {x, y, code}, in the order given.
std::string LoadCells(const Json& cells, const std::string& target = kNoGoal) {
    Json level = {{"lvl", 10}, {"sizeX", 2}, {"sizeY", 2}, {"data", cells}, {"target", Json::parse(target)}};
    return Json{{"cmd", "board.load"}, {"level", level}, {"catalogue", kCatalogue}, {"levelNumber", 10}}.dump();
}

Json CellEntry(int x, int y, const char* code) { return Json{{"x", x}, {"y", y}, {"code", code}}; }

// A data folder kept for a test's sessions.
struct DataDir {
    std::filesystem::path path;
    DataDir() {
        char pattern[] = "/tmp/popgrove-bad-data-XXXXXX";
        if (::mkdtemp(pattern)) path = pattern;
    }
    ~DataDir() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    std::string arg() const { return "--data-dir " + path.string(); }
    // Stores the player record the next session starts with.
    void SetPlayerRecord(const std::string& recordJson) const {
        const auto r = RunSession(
            {Json{{"cmd", "settings.set"}, {"key", "UserData"}, {"string", recordJson}}.dump(), R"({"cmd":"quit"})"},
            arg());
        ASSERT_EQ(r.answers.size(), 2u);
        ASSERT_TRUE(r.answers[0].value("ok", false)) << r.answers[0].dump();
    }
};

} // namespace

TEST(BoardBadData, ACellListedTwiceKeepsOnlyItsLastEntry) {
    // (0,0) listed as a red, then as a hole: the red must leave the board with its cell, so the tap
    // on the hole meets nothing.
    const auto d =
        Play({LoadCells({CellEntry(0, 0, "1"), CellEntry(1, 0, "1"), CellEntry(0, 1, "2"), CellEntry(1, 1, "2"), CellEntry(0, 0, "-1")}),
              Tap(0, 0), kSettle, kBoard,
              LoadCells({CellEntry(0, 0, "3"), CellEntry(1, 0, "2"), CellEntry(0, 1, "4"), CellEntry(1, 1, "2"), CellEntry(0, 0, "2|15")}),
              kBoard, Tap(1, 0), kSettle, kBoard});
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].cell(0, 0)["hole"], true);
    EXPECT_TRUE(d[0].code(0, 0).is_null());
    EXPECT_EQ(d[0].raw["totalStep"], 20) << "a tap on the hole is no move";
    EXPECT_EQ(d[0].code(1, 0), 1);
    // The last entry's block and cover, nothing of the first.
    EXPECT_EQ(d[1].code(0, 0), 2);
    EXPECT_EQ(d[1].up(0, 0), 15);
    // The yellows of (0,0), (1,0) and (1,1) go as one group.
    EXPECT_EQ(d[2].raw["totalStep"], 19);
    EXPECT_EQ(d[2].code(1, 0), 3);
    EXPECT_EQ(d[2].raw["settled"], true);
}

TEST(BoardBadData, ARefillThatCannotBeMadeLeavesItsCellEmptyAndTheGameGoesOn) {
    const char* targets[] = {
        R"({"limitNum":20,"randCodes":[],"randCodesWeight":[],"taskCodeNum":{"mkeys":[18],"mvalues":[9]}})",
        R"({"limitNum":20,"randCodes":[99],"randCodesWeight":[1],"taskCodeNum":{"mkeys":[18],"mvalues":[9]}})",
        R"({"limitNum":20,"randCodes":[50],"randCodesWeight":[1],"taskCodeNum":{"mkeys":[18],"mvalues":[9]}})",
    };
    for (const char* target : targets) {
        // The reds go; the yellows above fall, and the top row has nothing to refill it. The board
        // still plays: the yellows are a move.
        const auto d = Play({Load({"2 2 3", "1 1 4"}, target), Tap(0, 0), kSettle, kBoard, Tap(1, 0), kSettle, kBoard});
        ASSERT_EQ(d.size(), 2u) << target;
        EXPECT_EQ(d[0].raw["settled"], true) << target;
        EXPECT_EQ(d[0].raw["totalStep"], 19) << target;
        EXPECT_EQ(d[0].code(0, 0), 2) << target;
        EXPECT_EQ(d[0].code(1, 0), 2) << target;
        EXPECT_TRUE(d[0].code(0, 1).is_null()) << target;
        EXPECT_TRUE(d[0].code(1, 1).is_null()) << target;
        EXPECT_EQ(d[0].code(2, 1), 3) << target;
        EXPECT_EQ(d[1].raw["totalStep"], 18) << target;
        EXPECT_TRUE(d[1].code(0, 0).is_null()) << target;
        EXPECT_EQ(d[1].raw["settled"], true) << target;
    }
}

TEST(BoardBadData, ABoardLoadWithABadArgumentChangesNothing) {
    const std::string good = Load({"1 1 2", "3 4 2"}, kNoGoal);
    auto with = [](const std::string& load, const char* key, const Json& value) {
        Json cmd = Json::parse(load);
        cmd[key] = value;
        return cmd.dump();
    };
    const std::string other = Load({"4 4", "3 3"}, kNoGoal); // a good layout, and the catalogue first
    const std::pair<std::string, std::string> bad[] = {
        {with(other, "anySprite", "yes"), "\"anySprite\""},
        {with(other, "tutorial", 1), "\"tutorial\""},
        {with(other, "redPackFuncState", "on"), "\"redPackFuncState\""},
        {with(other, "dataConfig", 5), "\"dataConfig\""},
        {with(other, "dataConfig", Json{{"moneyP", "many"}}), "\"dataConfig\""},
        {with(other, "levelNumber", "ten"), "levelNumber"},
        {with(other, "catalogue", "/no/such/catalogue.csv"), "\"catalogue\""},
        {Load({"1 x"}, kNoGoal), "\"level\": data[1].code"},
        {with(other, "level", Json{{"sizeX", 0}, {"sizeY", 3}}), "\"level\": sizeX/sizeY: 0 x 3"},
        {with(other, "level", Json{{"sizeX", 20}, {"sizeY", 3}}), "\"level\": sizeX/sizeY: 20 x 3"},
    };
    std::vector<std::string> lines = {good, kBoard};
    for (const auto& [load, field] : bad) lines.push_back(load);
    lines.insert(lines.end(), {kBoard, Tap(0, 1), kSettle, kBoard});
    const auto r = RunSession(lines);
    ASSERT_EQ(r.answers.size(), lines.size());
    EXPECT_EQ(r.status, 0);
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        const Json& a = r.answers[2 + i];
        EXPECT_EQ(a["ok"], false) << bad[i].first;
        const std::string error = a.value("error", "");
        EXPECT_NE(error.find(bad[i].second), std::string::npos) << bad[i].first << " answered " << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
    // The board loaded first still plays, with its own catalogue.
    const Json& before = r.answers[1];
    const Json& after = r.answers[2 + std::size(bad)];
    ASSERT_EQ(after["ok"], true) << after.dump();
    EXPECT_EQ(after["cells"], before["cells"]);
    EXPECT_EQ(r.answers.back()["totalStep"], 19);
    EXPECT_EQ(r.answers.back()["cells"][1]["code"], 3) << "refilled from the first board's catalogue";
}

TEST(BoardBadData, EveryBoosterButtonCanBeClickedByItsField) {
    DataDir dir;
    dir.SetPlayerRecord(R"({"toolsNumDic":{"mkeys":[1,2,3],"mvalues":[1,1,1]}})");
    const auto click = [](const char* field) {
        return Json{{"cmd", "click"}, {"view", "LevelView"}, {"field", field}}.dump();
    };
    const auto d = Play({Load({"1 1 2", "3 4 2"}, kNoGoal), click("btn_tools"), kBoard, click("btn_tools_2"), kBoard,
                         click("btn_tools_3"), kBoard, click("btn_tools_3"), kBoard},
                        nullptr, dir.arg());
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].raw["selectTool"], 1);
    EXPECT_EQ(d[1].raw["selectTool"], 2);
    EXPECT_EQ(d[2].raw["selectTool"], 3);
    EXPECT_EQ(d[3].raw["selectTool"], 0) << "a second click deselects";
}

TEST(BoardBadData, ASavedLevelBlockThatFailsItsCheckIsSetAsideAndNotPlayed) {
    DataDir dir;
    dir.SetPlayerRecord(R"({"curLevelID":221})");
    // A block for levels 221-240 of 3 x 3 boards with no refill codes, as a bad download would leave.
    Json list = Json::array();
    for (int lvl = 221; lvl <= 240; ++lvl)
        list.push_back({{"lvl", lvl},
                        {"sizeX", 3},
                        {"sizeY", 3},
                        {"data", Json::array()},
                        {"target",
                         {{"limitNum", 20},
                          {"randCodes", Json::array()},
                          {"randCodesWeight", Json::array()},
                          {"taskCodeNum", {{"mkeys", {1}}, {"mvalues", {5}}}}}}});
    const auto saved = dir.path / "persistent" / "lv_local_221_240.json";
    std::filesystem::create_directories(saved.parent_path());
    std::ofstream(saved) << Json{{"list", list}}.dump();
    // Offline start on level 221 (no server): the level plays, but not from the bad copy.
    const auto d = Play({Advance(3), R"({"cmd":"views"})", kBoard}, nullptr, dir.arg());
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NE(d[0].raw["size"], Json::array({3, 3}));
    EXPECT_FALSE(d[0].raw["cells"][0]["code"].is_null());
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "persistent" / "lv_local_221_240.json.rejected"));
}
