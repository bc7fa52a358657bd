// The level loop end to end: the headless client plays small levels through the automation
// protocol; where money moves it talks to the real game server (net/ServerProcess.h), logged in
// with the desktop host's development identity.
#include "AutomationSession.h"
#include "net/ServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace level_loop_test {

namespace {

using Json = engine::OrderedJson;

// A 4 x 4 board whose red 2 x 2 in the top-left corner meets a goal of 4 reds in one tap.
std::string Level(int number, int redGoal, int limit, const Json& extra = Json::object()) {
    const std::vector<std::string> rows = {"1 1 2 3", "1 1 3 2", "2 3 4 4", "3 2 4 4"};
    Json data = Json::array();
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 4; ++x)
            data.push_back({{"x", x}, {"y", 3 - r}, {"code", std::string(1, rows[r][2 * x])}});
    Json target = {{"limitNum", limit}, {"randCodes", {2, 3, 4}}, {"randCodesWeight", {1, 1, 1}},
                   {"taskCodeNum", {{"mkeys", {1}}, {"mvalues", {redGoal}}}}};
    Json cmd = {{"cmd", "board.load"}, {"levelNumber", number},
                {"level", {{"lvl", number}, {"sizeX", 4}, {"sizeY", 4}, {"data", data}, {"target", target}}}};
    for (const auto& [k, v] : extra.items()) cmd[k] = v;
    return cmd.dump();
}

const std::string kWin = R"({"cmd":"tap","x":0,"y":3})";
const std::string kNoAdWait = R"({"cmd":"settings.set","key":"sdk_ad_seconds","int":0})";
const std::string kNet = R"({"cmd":"net.wait","max":15})";
const std::string kViews = R"({"cmd":"views"})";
const Json kNoRedPackets = {{"redPackFuncState", false}};

std::string Cmd(const std::string& cmd, const std::string& view, const std::string& field) {
    return Json{{"cmd", cmd}, {"view", view}, {"field", field}}.dump();
}
std::string Advance(double s) { return Json{{"cmd", "advance"}, {"seconds", s}}.dump(); }
std::string Fields(const std::string& view) { return Json{{"cmd", "fields"}, {"view", view}}.dump(); }

bool Has(const Json& views, const std::string& name) {
    for (const auto& v : views["views"])
        if (v == name) return true;
    return false;
}

// The shown flag of a listed field's node.
bool Shown(const Json& fields, const std::string& name, int index = -1) {
    for (const auto& f : fields["fields"])
        if (f["name"] == name && (index < 0 || f.value("index", -1) == index)) return f["shown"].get<bool>();
    ADD_FAILURE() << "no field " << name << " in " << fields.dump();
    return false;
}

std::string FieldText(const Json& fields, const std::string& name) {
    for (const auto& f : fields["fields"])
        if (f["name"] == name) return f.value("text", "");
    return "";
}

// The stored player record; empty when none was saved.
Json Record(const SessionResult& r, std::size_t i) {
    const std::string text = r.answers.at(i)["string"].get<std::string>();
    return text.empty() ? Json::object() : Json::parse(text);
}

// The keys the development client and server share; Point() sends the client to a server.
class LevelLoopOnline : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("POPGROVE_AES_KEY", "e4c07b19f25ad863b1e0f74c29d5a6b8", 1);
        ::setenv("POPGROVE_DEV_IDENTITY_KEY", "popgrove-dev-identity-key-0001", 1);
        ::setenv("POPGROVE_REWARD_SECRET", "popgrove-dev-reward-secret-0001", 1);
    }
    void TearDown() override {
        for (const char* name : {"POPGROVE_SERVER_URL", "POPGROVE_AES_KEY", "POPGROVE_DEV_IDENTITY_KEY", "POPGROVE_REWARD_SECRET"})
            ::unsetenv(name);
    }
    static void Point(const ServerProcess& server) {
        ::setenv("POPGROVE_SERVER_URL", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    }
    SessionResult Online(std::vector<std::string> lines, const std::string& dir) {
        // The start-up's login and the requests after it.
        lines.insert(lines.begin(), {kNoAdWait, kNet, Advance(2), kNet, Advance(2), kNet});
        return RunOnlineSession(lines, "--data-dir " + dir);
    }
};

class LevelLoopServer : public LevelLoopOnline {
protected:
    ServerProcess server;
    void SetUp() override {
        LevelLoopOnline::SetUp();
        ASSERT_GT(server.port(), 0) << server.Log();
        Point(server);
    }
};

// A script whose answers are found by the label of their command (answers of unlabelled lines
// are not read).
struct Script {
    std::vector<std::string> lines;
    std::map<std::string, std::size_t> at;
    Script& operator()(const std::string& line, const std::string& label = {}) {
        if (!label.empty()) at[label] = lines.size();
        lines.push_back(line);
        return *this;
    }
};

// How many of a listed field's nodes are shown.
int ShownCount(const Json& fields, const std::string& name) {
    int n = 0;
    for (const auto& f : fields["fields"]) n += f["name"] == name && f["shown"].get<bool>();
    return n;
}

} // namespace

TEST_F(LevelLoopServer, AWinIsPaidByTheServerAndItsNextLevelSurvivesARestart) {
    TempDataDir dir;
    const auto first = Online(
        {Level(1, 4, 5), kWin, Advance(6), kViews, Fields("RedPackageView"),               // 6-10: the new-player packet
         Cmd("click", "RedPackageView", "btn_open"), kNet, Fields("GetMoneyView"),          // 11-13: paid, reward screen
         Cmd("click", "GetMoneyView", "btn_get"), Advance(3), Fields("GameEndView"),        // 14-16: the result
         Cmd("click", "GameEndView", "btn_continue"), kNet, Advance(3), kNet, kViews,       // 17-21: pass reward
         Cmd("text", "LevelView", "tx_level"),                                              // 22
         Level(1, 4, 5), kWin, Advance(6), Fields("RedPackageView")},                       // 23-26: level 1 again
        dir.path);
    ASSERT_EQ(first.answers.size(), 27u);
    EXPECT_TRUE(Has(first.answers[9], "RedPackageView")) << first.answers[9].dump();
    EXPECT_FALSE(Shown(first.answers[10], "im_video")) << "the new-player packet opens without a video";
    EXPECT_FALSE(Shown(first.answers[10], "btn_close"));
    EXPECT_EQ(FieldText(first.answers[13], "tx_title"), "惊喜红包");
    EXPECT_NE(FieldText(first.answers[13], "tx_num"), "0") << "the screen shows what the server paid";
    EXPECT_EQ(FieldText(first.answers[16], "tx_title"), "闯关成功");
    EXPECT_TRUE(Shown(first.answers[16], "rewardItems", 0)) << "the gold slot of the pass";
    EXPECT_FALSE(Shown(first.answers[16], "rewardItems", 1)) << "no seeds on level 1";
    EXPECT_EQ(first.answers[22]["text"], "2") << "the server's answer set the next level";
    EXPECT_TRUE(Shown(first.answers[26], "im_video")) << "the second win of level 1 is a level packet (kind 1)";

    // A restart logs in again: the server's record keeps the level and both balances.
    const auto second = Online({kViews, Cmd("text", "LevelView", "tx_level"),
                                R"({"cmd":"settings.get","key":"UserData","string":""})"},
                               dir.path);
    ASSERT_EQ(second.answers.size(), 9u);
    EXPECT_EQ(second.answers[7]["text"], "2");
    const Json record = Record(second, 8);
    EXPECT_EQ(record["curLevelID"], 2);
    EXPECT_GT(record["goldNum"].get<int>(), 0);
    EXPECT_GT(record["redPackageNum"].get<int>(), 0);
}

TEST(LevelLoop, AFailedPassCreditPlaysTheSameLevelAgain) {
    // Offline: the credit cannot reach the server; the record's level stays.
    const auto r = RunSession({Level(1, 4, 5, kNoRedPackets), kWin, Advance(6), Cmd("click", "GameEndView", "btn_continue"),
                               Advance(4), kViews, Cmd("text", "LevelView", "tx_level")});
    ASSERT_EQ(r.answers.size(), 7u);
    EXPECT_TRUE(r.answers[3]["ok"].get<bool>()) << r.answers[3].dump();
    EXPECT_FALSE(Has(r.answers[5], "GameEndView"));
    EXPECT_EQ(r.answers[6]["text"], "1");
}

TEST(LevelLoop, ALossShowsNoRewardAndReplays) {
    // One move, a goal of ten reds: the first tap loses.
    const auto r = RunSession({Level(7, 10, 1), kWin, Advance(4), kViews, Fields("GameEndView"),
                               Cmd("click", "GameEndView", "btn_continue"), Advance(2), kViews,
                               Cmd("text", "LevelView", "tx_level")});
    ASSERT_EQ(r.answers.size(), 9u);
    EXPECT_FALSE(Has(r.answers[3], "RedPackageView")) << "a loss never offers a red packet";
    EXPECT_EQ(FieldText(r.answers[4], "tx_title"), "闯关失败");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(r.answers[4], "rewardItems", i)) << i;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(r.answers[4], "stars", i)) << i;
    EXPECT_FALSE(Has(r.answers[7], "GameEndView"));
    EXPECT_EQ(r.answers[8]["text"], "7") << "the same level again";
}

TEST(LevelLoop, SeedsFromLevelFourOnly) {
    const auto r = RunSession({Level(4, 4, 5, kNoRedPackets), kWin, Advance(6), Fields("GameEndView"),
                               Level(3, 4, 5, kNoRedPackets), kWin, Advance(6), Fields("GameEndView")});
    ASSERT_EQ(r.answers.size(), 8u);
    EXPECT_TRUE(Shown(r.answers[3], "rewardItems", 1));
    EXPECT_FALSE(Shown(r.answers[3], "rewardItems", 2));
    EXPECT_FALSE(Shown(r.answers[3], "rewardItems", 0)) << "no gold slot with red packets off";
    EXPECT_FALSE(Shown(r.answers[7], "rewardItems", 1));
}

TEST(LevelLoop, ABoosterComesFromACompletedVideoOnly) {
    const std::string level = Level(5, 10, 20);
    const std::string tool = Cmd("click", "LevelView", "btn_tools");
    const auto watched = RunSession({kNoAdWait, level, tool, Advance(0.5), R"({"cmd":"board"})",
                                     R"({"cmd":"settings.get","key":"UserData","string":""})"});
    ASSERT_EQ(watched.answers.size(), 6u);
    EXPECT_EQ(watched.answers[4]["selectTool"], 1) << "the granted hammer is selected";
    EXPECT_EQ(Record(watched, 5)["toolsNumDic"]["mvalues"][0], 1);

    const auto failed = RunSession({kNoAdWait, R"({"cmd":"settings.set","key":"sdk_ad_video","string":"fail"})", level,
                                    tool, Advance(0.5), R"({"cmd":"board"})",
                                    R"({"cmd":"settings.get","key":"UserData","string":""})"});
    ASSERT_EQ(failed.answers.size(), 7u);
    EXPECT_EQ(failed.answers[5]["selectTool"], 0);
    const Json none = Record(failed, 6);
    EXPECT_TRUE(!none.contains("toolsNumDic") || none["toolsNumDic"]["mvalues"].empty()) << none.dump();
}

TEST(LevelLoop, TheBonusFiresEverySpecialAndAReleasedSmallPacketNeverStallsTheResult) {
    // Level 10 places the small red packet; a dozen moves left turn most of the board into
    // specials, whose blasts release the packet while the level ends.
    const Json extra = {{"dataConfig", {{"has200", false}}}};
    // Each move limit draws other cells for the bonus.
    for (int seed = 13; seed <= 16; ++seed) {
        const auto r = RunSession({Level(10, 4, seed, extra), kWin, R"({"cmd":"settle","max":30})", Advance(2), kViews,
                                   R"({"cmd":"board"})"});
        ASSERT_EQ(r.answers.size(), 6u);
        EXPECT_TRUE(Has(r.answers[4], "GameEndView")) << "seed " << seed << ": " << r.answers[4].dump();
        for (const auto& cell : r.answers[5]["cells"])
            EXPECT_TRUE(cell["type"].is_null() || (cell["type"] != "h" && cell["type"] != "v" && cell["type"] != "e" &&
                                                    cell["type"] != "j"))
                << "seed " << seed << ": a special left at " << cell.dump();
    }
}

// A board of red columns (as many reds as `reds` says, from the bottom; under five, so that no
// special takes a red's place) between columns without red; no two neighbouring cells of the other
// colours match, so each tap takes one red column.
std::string RedColumns(int number, int redGoal, const std::vector<int>& reds) {
    const int width = static_cast<int>(2 * reds.size() - 1), height = 5;
    Json data = Json::array();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const bool red = x % 2 == 0 && y < reds[static_cast<std::size_t>(x / 2)];
            data.push_back({{"x", x}, {"y", y}, {"code", std::to_string(red ? 1 : 2 + (x + y) % 3)}});
        }
    Json target = {{"limitNum", 20}, {"randCodes", {2, 3, 4}}, {"randCodesWeight", {1, 1, 1}},
                   {"taskCodeNum", {{"mkeys", {1}}, {"mvalues", {redGoal}}}}};
    return Json{{"cmd", "board.load"}, {"levelNumber", number}, {"redPackFuncState", false},
                {"level", {{"lvl", number}, {"sizeX", width}, {"sizeY", height}, {"data", data}, {"target", target}}}}
        .dump();
}

TEST(LevelLoop, StarsLightAtAFifthNineTwentiethsAndSevenTenthsOfTheGoalAndStay) {
    // The stars shown after each tap's share of the goal.
    const struct {
        int goal;
        std::vector<int> reds;
        std::vector<int> stars;
    } cases[] = {
        {21, {2, 2}, {0, 0}},                           // 0.1, 0.19
        {20, {2, 2, 3, 2, 3, 2}, {0, 1, 1, 2, 2, 3}},   // 0.1, 0.2, 0.35, 0.45, 0.6, 0.7
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = {RedColumns(7, c.goal, c.reds)};
        for (std::size_t i = 0; i < c.reds.size(); ++i)
            for (const std::string& line :
                 {Json{{"cmd", "tap"}, {"x", 2 * i}, {"y", 0}}.dump(), std::string(R"({"cmd":"settle","max":30})"),
                  Advance(0.5), Fields("LevelView")})
                lines.push_back(line);
        lines.push_back(Advance(3));
        lines.push_back(Fields("LevelView"));
        const auto r = RunSession(lines);
        ASSERT_EQ(r.answers.size(), lines.size());
        for (std::size_t i = 0; i < c.reds.size(); ++i) {
            const Json& fields = r.answers[4 * (i + 1)];
            EXPECT_EQ(ShownCount(fields, "starGos"), c.stars[i]) << "goal " << c.goal << ", tap " << i + 1;
            for (int s = 0; s < c.stars[i]; ++s) EXPECT_TRUE(Shown(fields, "starGos", s)) << "in order, from the first";
        }
        EXPECT_EQ(ShownCount(r.answers.back(), "starGos"), c.stars.back()) << "a lit star stays";
    }
}

// The answers of the script's own lines come after those of the start-up Online() adds.
constexpr std::size_t kStartUp = 6;

TEST_F(LevelLoopOnline, ANewPlayerWinsLevelsOneToTenKeepsLevelElevenAndTheLedgerShowsEveryCredit) {
    // Passes as fast as a script wins them, and the full-screen advert from level 5 every third level.
    ServerProcess server(WriteDevConfig(
        "loop-ten.json", R"({"credits":{"levelPassRefillMs":0},"gameConfig":{"lvl_fullScreen":5,"lvl_interal_fullScreen":3}})"));
    ASSERT_GT(server.port(), 0) << server.Log();
    Point(server);
    TempDataDir dir;
    Script s;
    for (int n = 1; n <= 10; ++n) {
        const std::string at = std::to_string(n);
        // Each level's number is the one the play scene entered; its board is a one-tap win.
        s(Cmd("text", "LevelView", "tx_level"), "entered" + at)(Level(n, 4, 5))(kWin)(Advance(6))(
            Fields("RedPackageView"), "offer" + at)(Cmd("click", "RedPackageView", "btn_open"), "open" + at)(Advance(0.2))(
            kNet)(Cmd("click", "GetMoneyView", "btn_get"), "get" + at)(Advance(3))(
            Cmd("click", "GameEndView", "btn_continue"), "continue" + at)(kNet)(Advance(3))(kNet)(kViews, "views" + at)(
            R"({"cmd":"settings.get","key":"fullscreen_lastLvl","int":0})", "fullscreen" + at)(
            R"({"cmd":"economy.state"})", "state" + at);
    }
    s(R"({"cmd":"settings.get","key":"UserData","string":""})", "record");
    const auto first = Online(s.lines, dir.path);
    ASSERT_EQ(first.answers.size(), kStartUp + s.lines.size()) << server.Log();
    auto A = [&](const std::string& label) { return first.answers.at(kStartUp + s.at.at(label)); };
    for (int n = 1; n <= 10; ++n) {
        const std::string at = std::to_string(n);
        EXPECT_EQ(A("entered" + at)["text"], at) << "the level the server's answer named";
        for (const char* step : {"open", "get", "continue"}) EXPECT_EQ(A(step + at)["ok"], true) << step << at;
        // Levels 1 to 3 bring the new-player packet once each, the later ones the video packet.
        EXPECT_EQ(Shown(A("offer" + at), "im_video"), n > 3) << "level " << n;
        EXPECT_EQ(A("views" + at)["views"], Json::array({"LevelView", "MainView"})) << "level " << n;
        EXPECT_EQ(A("fullscreen" + at)["int"], n < 5 ? 0 : n < 8 ? 5 : 8) << "level " << n;
        EXPECT_EQ(A("state" + at)["curLevelID"], n + 1);
        EXPECT_EQ(A("state" + at)["goldNum"], 30 * n) << "the pass reward of level " << n;
    }
    const Json end = A("state10");
    const std::string uid = Json::parse(A("record")["string"].get<std::string>())["uid"];

    // A restart logs in again and plays level 11 with the same balances.
    const auto second = Online({Cmd("text", "LevelView", "tx_level"), R"({"cmd":"economy.state"})"}, dir.path);
    ASSERT_EQ(second.answers.size(), kStartUp + 2);
    EXPECT_EQ(second.answers[kStartUp]["text"], "11");
    for (const char* key : {"goldNum", "redPackageNum", "curLevelID"})
        EXPECT_EQ(second.answers[kStartUp + 1][key], end[key]) << key;

    // The ledger: a pass reward per level, three new-player packets and seven video packets, whose
    // amounts add up to the balances shown.
    const std::string report = server.Cli("player " + uid);
    const std::regex row(R"(  \S+ \S+  (level pass|new-player packet|video packet)\s+(gold|redpack)\s+\+(\d+) -> (\d+)  (.*))");
    std::map<std::string, int> rows;
    int gold = 0, coupons = 0;
    std::vector<std::string> levels;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        ++rows[m[1]];
        (m[2] == "gold" ? gold : coupons) += std::stoi(m[3]);
        if (m[1] == "level pass") levels.push_back(m[5]);
    }
    EXPECT_EQ(rows["level pass"], 10) << report;
    EXPECT_EQ(rows["new-player packet"], 3) << report;
    EXPECT_EQ(rows["video packet"], 7) << report;
    EXPECT_EQ(gold, end["goldNum"].get<int>());
    EXPECT_EQ(coupons, end["redPackageNum"].get<int>());
    ASSERT_EQ(levels.size(), 10u);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(levels[10 - n], "level " + std::to_string(n)) << "newest first";
}

TEST_F(LevelLoopOnline, FloatingPacketsFromLevelFourOneEveryIntervalFourAtMostEachPaidOnce) {
    ServerProcess server(WriteDevConfig("loop-float.json", R"({"gameDataConfig":{"showRedpackageInteralTime_Level":2}})"));
    ASSERT_GT(server.port(), 0) << server.Log();
    Point(server);
    TempDataDir dir;
    Script s;
    // Goals out of reach: the levels stay in play.
    // Goals out of reach: the levels stay in play. Packets come at 2, 4, 6, 8 ... s of level 4.
    s(Level(3, 10, 20))(Advance(7))(Fields("LevelView"), "level3")(Level(4, 10, 20))(Advance(2.2))(
        Fields("LevelView"), "one")(Advance(2))(Fields("LevelView"), "two")(Advance(4.1))(Fields("LevelView"), "four")(
        Advance(2))(Fields("LevelView"), "still")(R"({"cmd":"economy.state"})", "before")(
        Json{{"cmd", "click"}, {"view", "LevelView"}, {"field", "reds"}, {"index", 2}}.dump(), "click")(Advance(0.2))(
        kNet)(kViews, "views")(Cmd("click", "GetMoneyView", "btn_get"))(Advance(0.3))(kNet)(Fields("LevelView"), "paid")(
        R"({"cmd":"economy.state"})", "after")(Advance(1.5))(Fields("LevelView"), "again");
    const auto r = Online(s.lines, dir.path);
    ASSERT_EQ(r.answers.size(), kStartUp + s.lines.size()) << server.Log();
    auto A = [&](const std::string& label) { return r.answers.at(kStartUp + s.at.at(label)); };
    EXPECT_EQ(ShownCount(A("level3"), "reds"), 0) << "none before level 4";
    EXPECT_EQ(ShownCount(A("one"), "reds"), 1);
    EXPECT_EQ(ShownCount(A("two"), "reds"), 2);
    EXPECT_EQ(ShownCount(A("four"), "reds"), 4);
    EXPECT_EQ(ShownCount(A("still"), "reds"), 4) << "four places, then no more";
    EXPECT_EQ(A("click")["ok"], true) << A("click").dump();
    EXPECT_TRUE(Has(A("views"), "GetMoneyView")) << A("views").dump();
    EXPECT_FALSE(Shown(A("paid"), "reds", 2)) << "a paid packet leaves its place";
    EXPECT_EQ(ShownCount(A("paid"), "reds"), 3);
    EXPECT_GT(A("after")["redPackageNum"].get<int>(), A("before")["redPackageNum"].get<int>()) << "paid by the server";
    EXPECT_EQ(ShownCount(A("again"), "reds"), 4) << "the free place fills at the next interval";
}

TEST_F(LevelLoopOnline, TheTickerShowsAnotherPlayersWithdrawalUnderAMaskedName) {
    ServerProcess server;
    ASSERT_GT(server.port(), 0) << server.Log();
    Point(server);
    // One player takes the new-player packet's 3000 coupons out as the first 0.3-yuan tier.
    TempDataDir withdrawer;
    const std::string red = "RedpackWithdrawalView";
    const auto paid = Online({R"({"cmd":"economy.credit","kind":1,"other":0})", kNet, Json{{"cmd", "open"}, {"view", red}}.dump(),
                              kNet, Json{{"cmd", "click"}, {"view", red}, {"field", "item_btn"}, {"index", 0}}.dump(),
                              Cmd("click", red, "btn_tx"), kNet, R"({"cmd":"economy.state"})",
                              R"({"cmd":"settings.get","key":"UserData","string":""})"},
                             withdrawer.path);
    ASSERT_EQ(paid.answers.size(), kStartUp + 9);
    ASSERT_EQ(paid.answers[kStartUp + 7]["records"], 1) << paid.answers[kStartUp + 7].dump();
    const std::string uid = Json::parse(paid.answers[kStartUp + 8]["string"].get<std::string>())["uid"];
    std::smatch m;
    const std::string report = server.Cli("player " + uid);
    ASSERT_TRUE(std::regex_search(report, m, std::regex("name (\\S+)"))) << report;
    const std::string name = m[1];

    // The server keeps its ticker list a few seconds; another player's start-up after that reads it.
    std::this_thread::sleep_for(std::chrono::milliseconds(5200));
    TempDataDir other;
    const auto seen = Online({Level(5, 10, 20), Advance(1), Fields("LevelView")}, other.path);
    ASSERT_EQ(seen.answers.size(), kStartUp + 3);
    const Json& fields = seen.answers[kStartUp + 2];
    EXPECT_TRUE(Shown(fields, "lampGo"));
    const std::string desc = FieldText(fields, "lamp_desc"), price = FieldText(fields, "lamp_price");
    // The first character, then the mask; then when, and what was taken.
    const std::string first = name.substr(0, 3); // one Chinese character in UTF-8
    EXPECT_EQ(desc.rfind(first + "** ", 0), 0u) << desc;
    EXPECT_EQ(desc.find(name), std::string::npos) << "never the whole name: " << desc;
    EXPECT_TRUE(desc.ends_with("提现了")) << desc;
    EXPECT_EQ(price, "0.3") << "the tier's price";
}

} // namespace level_loop_test
