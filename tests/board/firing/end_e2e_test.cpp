// Boosters, goals and the end of a level through the real client: booster sweeps and their stock,
// goal counts capped at the goal, a win whose leftover moves turn into specials, the skip button,
// a loss, the move limit switched off, and the small red packet released by a passing rocket only
// once the board has settled.
#include "FiringSession.h"

#include <algorithm>
#include <filesystem>
#include <map>

using namespace firing_session;

namespace {

std::string SettingsGet(const std::string& key) { return Json{{"cmd", "settings.get"}, {"key", key}}.dump(); }

// The booster stock of the saved player record (tool -> count).
std::map<int, int> SavedStock(const Json& settingsAnswer) {
    std::map<int, int> stock;
    const Json record = Json::parse(settingsAnswer.value("string", std::string("{}")), nullptr, false);
    if (!record.is_object() || !record.contains("toolsNumDic")) return stock;
    const Json& dic = record["toolsNumDic"];
    for (std::size_t i = 0; i < dic["mkeys"].size() && i < dic["mvalues"].size(); ++i)
        stock[dic["mkeys"][i].get<int>()] = dic["mvalues"][i].get<int>();
    return stock;
}

int CountNamed(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class DataDir {
public:
    DataDir() : path_(std::filesystem::temp_directory_path() / ("popgrove-special-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~DataDir() { std::filesystem::remove_all(path_); }
    std::string arg() const { return "--data-dir " + path_.string(); }

private:
    std::filesystem::path path_;
};

} // namespace

TEST(Boosters, SweepsAndStock) {
    DataDir dir;
    // The player holds two hammers and one spring fist, no anvil.
    const std::string record = R"({"toolsNumDic":{"mkeys":[1,2,3],"mvalues":[2,1,0]}})";
    Play({Json{{"cmd", "settings.set"}, {"key", "UserData"}, {"string", record}}.dump()}, {}, dir.arg());

    const std::string target = Target(20, 1, {{3, 999}});
    const auto a = Play({Load(Board(6, 4, "3", {{2, 2, "14"}}), target),
                         Tool(1),
                         Tap(2, 2),
                         kSettle,
                         kBoard,
                         SettingsGet("UserData"), // 0-5
                         Load(Board(6, 4, "3", {{0, 1, "5"}}), target),
                         Tool(1),
                         Tap(0, 1),
                         kSettle,
                         kBoard, // 6-10
                         Load(Board(6, 4, "3"), target),
                         Tool(2),
                         Tap(4, 1),
                         kSettle,
                         kBoard, // 11-15
                         Load(Board(6, 4, "3"), target),
                         Tool(3),
                         Tap(2, 0),
                         kSettle,
                         kBoard,
                         SettingsGet("UserData"),
                         kEvents, // 16-22
                         Load({"2 2 4", "3 4 1"}, target),
                         Tool(1),
                         Tool(1),
                         Tap(0, 0),
                         kSettle,
                         kBoard}, // 23-28
                        {}, dir.arg());
    const Dump hammer{a[4]};
    EXPECT_EQ(hammer.code(2, 2), 13); // one layer off; the cell keeps its crate
    EXPECT_EQ(hammer.collected(3), 0);
    EXPECT_EQ(hammer.raw["totalStep"], 20);
    EXPECT_EQ(SavedStock(a[5])[1], 1);
    EXPECT_EQ(Dump{a[10]}.collected(3), 5); // the hammer fired the rocket
    EXPECT_EQ(Dump{a[15]}.collected(3), 6); // the whole row from column 0
    EXPECT_EQ(Dump{a[20]}.collected(3), 4); // the whole column
    EXPECT_EQ(Dump{a[20]}.raw["totalStep"], 20);
    const auto stock = SavedStock(a[21]);
    EXPECT_EQ(stock.at(1), 0);
    EXPECT_EQ(stock.at(2), 0);
    EXPECT_EQ(stock.at(3), 0); // used with none in stock: it worked and cost nothing
    EXPECT_EQ(CountNamed(EventNamesOf(a[22]), "ChangeToolsState"), 4);
    // A second press deselects: the tap on a lone block is an ordinary (empty) tap.
    const Dump lone{a[28]};
    EXPECT_EQ(lone.code(0, 0), 3);
    EXPECT_EQ(lone.raw["totalStep"], 20);
}

TEST(LevelEnd, WinWithMovesLeftConvertsThemThenOpensTheResult) {
    // Four reds for a goal of three: the count stops at the goal; three moves are left.
    const std::string target = Target(4, 3, {{1, 3}});
    const auto a =
        Play({Load({"2 4 2 4 2", "1 1 1 1 4", "4 2 4 2 4"}, target), kEvents, Tap(0, 1), kSettle, Advance(0.2), kBoard,
              kEvents, kViews, TextOf("GameEndView", "tx_title"), TextOf("LevelView", "tx_limitNum")});
    const Dump end{a[5]};
    EXPECT_EQ(end.collected(1), 3);
    EXPECT_EQ(end.raw["isCompleteTask"], true);
    EXPECT_EQ(end.raw["totalStep"], 0);
    EXPECT_EQ(end.raw["openGameEndView"], true);
    const auto names = EventNamesOf(a[6]);
    EXPECT_EQ(CountNamed(names, "CompleteOneTarget"), 3);
    EXPECT_EQ(CountNamed(names, "ChangeLevelTarget"), 3);
    EXPECT_EQ(CountNamed(names, "CompleteLevelAllTarget"), 1);
    EXPECT_EQ(CountNamed(names, "ChangeLevelLimit"), 1 + 3); // the tap, then one per converted move
    float last = 0;
    for (const auto& e : a[6]["events"])
        if (e["name"] == "CompleteOneTarget") last = e["data"].get<float>();
    EXPECT_FLOAT_EQ(last, 1.0f);
    const auto views = a[7]["views"];
    EXPECT_NE(std::find(views.begin(), views.end(), "GameEndView"), views.end());
    EXPECT_EQ(a[8]["text"], "闯关成功");
    EXPECT_EQ(a[9]["text"], "0");
}

TEST(LevelEnd, SkipOpensTheResultAtOnceAndStopsTheBoard) {
    const std::string target = Target(20, 3, {{1, 3}});
    const auto a = Play({Load({"2 4 2 4 2", "1 1 1 4 2", "4 2 4 2 4"}, target), Tap(0, 1), Advance(1.2),
                         Click("LevelView", "btn_Skip"), Advance(0.4), kViews, kBoard, Advance(2.0), kBoard,
                         TextOf("GameEndView", "tx_title")});
    const auto views = a[5]["views"];
    EXPECT_NE(std::find(views.begin(), views.end(), "GameEndView"), views.end());
    const Dump atSkip{a[6]}, later{a[8]};
    EXPECT_GT(atSkip.raw["totalStep"].get<int>(), 0); // moves were still left
    EXPECT_EQ(atSkip.raw["totalStep"], later.raw["totalStep"]);
    EXPECT_EQ(atSkip.raw["cells"], later.raw["cells"]); // no fills, no sweeps after the skip
    EXPECT_EQ(a[9]["text"], "闯关成功");
}

TEST(LevelEnd, LossWhenMovesRunOutAndNoLimitWhenSwitchedOff) {
    const std::string unreachable = Target(1, 3, {{1, 10}});
    const std::string reachable = Target(1, 3, {{1, 3}});
    const std::vector<std::string> rows = {"2 4 2 4 2", "1 1 1 4 2", "4 2 4 2 4"};
    const Json noLimit = {{"dataConfig", {{"hasStep", false}}}};
    const auto a = Play({Load(rows, unreachable),
                         TextOf("LevelView", "tx_level"),
                         Tap(0, 1),
                         kSettle,
                         Advance(0.2),
                         kBoard,
                         TextOf("GameEndView", "tx_title"), // 0-6
                         Load(rows, unreachable, noLimit),
                         Tap(0, 1),
                         kSettle,
                         Advance(0.2),
                         kBoard,
                         kViews,
                         TextOf("LevelView", "tx_limitNum"), // 7-13
                         Load(rows, reachable, noLimit),
                         kEvents,
                         Tap(0, 1),
                         kSettle,
                         Advance(0.2),
                         kEvents,
                         TextOf("GameEndView", "tx_title")}); // 14-20
    EXPECT_EQ(a[1]["text"], "10");
    EXPECT_EQ(Dump{a[5]}.raw["openGameEndView"], true);
    EXPECT_EQ(a[6]["text"], "闯关失败");
    // Without the limit a level with no moves left goes on.
    EXPECT_EQ(Dump{a[11]}.raw["totalStep"], 0);
    EXPECT_EQ(Dump{a[11]}.raw["openGameEndView"], false);
    const auto views = a[12]["views"];
    EXPECT_EQ(std::find(views.begin(), views.end(), "GameEndView"), views.end());
    EXPECT_EQ(a[13]["text"], "∞");
    // And a won level goes straight to the end, without leftover moves.
    EXPECT_EQ(CountNamed(EventNamesOf(a[19]), "CompleteLevelAllTarget"), 0);
    EXPECT_EQ(a[20]["text"], "闯关成功");
}

TEST(SmallRedPacket, ReleasedByAPassingRocketOnlyAfterTheBoardSettles) {
    // Balloons cannot carry the packet: it lies on one of the row-0 cells the rocket sweeps.
    const std::string target = Target(20, 3, {{4, 99}});
    const std::vector<std::string> rows = {"12 12 12 12 12", "12 12 12 12 12", "5 2 3 1 2"};
    const Json placed = {{"dataConfig", {{"has200", false}}}};
    const auto a = Play({Load(rows, target), Click("LevelView", "btn_small_red"), // 0-1: not placed by default
                         Load(rows, target, placed), Tap(0, 0), Advance(0.1),
                         Click("LevelView", "btn_small_red"),                              // 2-5: still shown mid-sweep
                         kSettle, kViews, Advance(3.1), Click("RedPackageView", "btn_close"),
                         Click("LevelView", "btn_small_red"),                                // 6-10: handed over to
                                                                                             // its offer, then hidden
                         Load(rows, target, placed), Click("LevelView", "btn_small_red")}, // 11-12: once per level
                        {1, 10, 12});
    EXPECT_FALSE(a[1].value("ok", true));
    EXPECT_TRUE(a[5].value("ok", false)) << a[5].dump();
    EXPECT_EQ(a[6]["settled"], true);
    EXPECT_EQ(a[7]["views"].front(), "RedPackageView") << a[7].dump();
    EXPECT_FALSE(a[10].value("ok", true));
    EXPECT_FALSE(a[12].value("ok", true));
}
