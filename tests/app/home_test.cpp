// The home screen around the board, through the real client (headless, offline): what it shows
// from the player record and the configuration, its buttons, its red dots, the garden round trip
// and the tutorial steps it hosts (4 and 8) with the board's idle hint afterwards.
#include "AutomationSession.h"
#include "net/ServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace home_test {

namespace {

using Json = engine::OrderedJson;

// A plain board the home screen sits around; the tutorial flags are cleared when `tutorial`.
std::string Load(int level, const std::string& dataConfig, bool tutorial = false) {
    return R"({"cmd":"board.load","levelNumber":)" + std::to_string(level) + R"(,"tutorial":)" + (tutorial ? "true" : "false") +
           R"(,"dataConfig":)" + dataConfig + R"(,"level":{"lvl":)" + std::to_string(level) +
           R"(,"sizeX":7,"sizeY":8,"target":{"limitNum":30,"randCodes":[1,2,3],"randCodesWeight":[10,10,10],)"
           R"("taskCodeNum":{"mkeys":[1],"mvalues":[99]}}}})";
}

std::string Fields() { return R"({"cmd":"fields","view":"MainView"})"; }
std::string Click(const std::string& field) { return R"({"cmd":"click","view":"MainView","field":")" + field + R"("})"; }

// name -> the field's entry of a `fields` answer.
std::map<std::string, Json> FieldsOf(const Json& answer) {
    std::map<std::string, Json> out;
    for (const auto& f : answer["fields"]) out[f["name"].get<std::string>()] = f;
    return out;
}

bool Shown(const Json& answer, const std::string& field) { return FieldsOf(answer)[field]["shown"] == true; }

// The data of every event of `name` in an `events` answer.
std::vector<Json> EventsNamed(const Json& answer, const std::string& name) {
    std::vector<Json> out;
    for (const auto& e : answer["events"])
        if (e["name"] == name) out.push_back(e["data"]);
    return out;
}

// A data folder whose stored player record is `record` (members not given keep a new record's values).
class HomeTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::string WithRecord(const std::string& record) {
        dir_ = std::filesystem::temp_directory_path() / ("popgrove-home-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Json set{{"cmd", "settings.set"}, {"key", "UserData"}, {"string", record}};
        const auto r = RunSession({set.dump(), R"({"cmd":"quit"})"}, "--data-dir " + dir_.string());
        EXPECT_EQ(r.status, 0);
        return "--data-dir " + dir_.string();
    }

private:
    std::filesystem::path dir_;
};

} // namespace

// A new player: the frame opens with the first level, the features of later levels stay hidden, and
// the buttons that cannot open anything yet say why.
TEST(HomeScreen, NewPlayerSeesTheFrameAndTheLockedFeatures) {
    const auto r = RunSession({
        R"({"cmd":"advance","seconds":1})",
        R"({"cmd":"views"})",
        Load(1, "{}"),
        Fields(),
        R"({"cmd":"events"})",
        Click("btn_garden"),
        Click("btn_friend"),
        R"({"cmd":"raise","event":"OnCheckPointMoneyEvent","int":2})",
        Fields(),
        R"({"cmd":"events"})",
    });
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 10u);
    const auto& views = r.answers[1]["views"];
    EXPECT_NE(std::find(views.begin(), views.end(), "MainView"), views.end()) << views.dump();
    EXPECT_NE(std::find(views.begin(), views.end(), "LevelView"), views.end()) << views.dump();

    auto f = FieldsOf(r.answers[3]);
    EXPECT_EQ(f["tx_gold"]["text"], "0");
    EXPECT_EQ(f["tx_redPackage"]["text"], "0");
    EXPECT_EQ(f["tx_falseMoney"]["text"], "0.00");
    for (const char* later : {"btn_spin", "btn_sign", "btn_saveBox", "btn_money", "btn_comb"}) EXPECT_FALSE(f[later]["shown"]) << later;
    for (const char* now : {"btn_garden", "btn_friend", "btn_head", "btn_gold", "btn_redpack", "btm_grid"})
        EXPECT_TRUE(f[now]["shown"]) << now;

    for (std::size_t i : {5u, 6u, 7u}) EXPECT_EQ(r.answers[i]["ok"], true) << i;
    std::vector<Json> tips;
    for (const auto& tip : EventsNamed(r.answers[9], "Tip")) tips.push_back(tip["text"]);
    EXPECT_EQ(tips, (std::vector<Json>{"通过第4关开启果园赚现金", "此功能暂未开启！"}));
    EXPECT_TRUE(EventsNamed(r.answers[9], "ViewRequested").empty()) << "the locked garden stays closed";
    // A money dot refresh of an unknown kind changes nothing.
    EXPECT_EQ(r.answers[8], r.answers[3]);
}

// A player at level 6 with money: the counters, the spins left, the dots, the feature buttons
// asking for their screens by name, and the pseudo-money button only while has200 holds.
TEST_F(HomeTest, FeaturesOpenTheirScreensByName) {
    const std::string data = WithRecord(
        R"({"curLevelID":6,"spinNum":3,"goldNum":12800,"redPackageNum":4500,"falseMoneyNum":12.5,"boxRedPackageNum_before":300})");
    const auto r = RunSession({
        Load(6, R"({"spinTotalNum":5})"),
        Fields(),
        Load(6, R"({"spinTotalNum":3,"has200":false})"),
        Fields(),
        R"({"cmd":"events"})",
        Click("btn_sign"),
        Click("btn_saveBox"),
        Click("btn_spin"),
        Click("btn_head"),
        Click("btn_gold"),
        Click("btn_redpack"),
        R"({"cmd":"advance","seconds":0.5})",
        R"({"cmd":"events"})",
    },
                              data);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 13u);
    auto f = FieldsOf(r.answers[1]);
    EXPECT_EQ(f["tx_gold"]["text"], "12800");
    EXPECT_EQ(f["tx_redPackage"]["text"], "4500");
    EXPECT_EQ(f["tx_falseMoney"]["text"], "12.50");
    EXPECT_EQ(f["tx_spinNum"]["text"], "2");
    EXPECT_TRUE(f["point_spin"]["shown"]);
    EXPECT_TRUE(f["point_box"]["shown"]);
    EXPECT_TRUE(f["btn_money"]["shown"]);
    for (const char* b : {"btn_spin", "btn_sign", "btn_saveBox"}) EXPECT_TRUE(f[b]["shown"]) << b;

    auto g = FieldsOf(r.answers[3]);
    EXPECT_EQ(g["tx_spinNum"]["text"], "") << "no spins left";
    EXPECT_FALSE(g["point_spin"]["shown"]);
    EXPECT_FALSE(g["btn_money"]["shown"]) << "has200 false never shows the pseudo-money button";

    std::vector<Json> asked;
    for (const auto& e : EventsNamed(r.answers[12], "ViewRequested")) asked.push_back(e["view"]);
    EXPECT_EQ(asked, (std::vector<Json>{"SignView", "SaveBoxView", "SpinView", "PersonalCenterView", "GoldWithdrawalView",
                                        "RedpackWithdrawalView"}));
}

// Into the garden and back: the garden area swaps the garden button for the way back and asks for
// the garden screen; the way back plays the puzzle again.
TEST_F(HomeTest, GardenRoundTrip) {
    const std::string data = WithRecord(R"({"curLevelID":6})");
    const auto r = RunSession({
        R"({"cmd":"advance","seconds":1})",
        R"({"cmd":"events"})",
        Click("btn_garden"),
        R"({"cmd":"advance","seconds":1})",
        Fields(),
        R"({"cmd":"events"})",
        R"({"cmd":"views"})",
        Click("btn_comb"),
        R"({"cmd":"advance","seconds":2})",
        R"({"cmd":"views"})",
        Fields(),
    },
                              data);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 11u);
    auto garden = FieldsOf(r.answers[4]);
    EXPECT_TRUE(garden["btn_comb"]["shown"]);
    EXPECT_FALSE(garden["btn_garden"]["shown"]);
    EXPECT_FALSE(garden["topBg"]["shown"]);
    std::vector<Json> asked;
    for (const auto& e : EventsNamed(r.answers[5], "ViewRequested")) asked.push_back(e["view"]);
    // The garden area opens the home screen by name, and the orchard's screen inside it.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "MainView"), asked.end());
    const auto& inGarden = r.answers[6]["views"];
    EXPECT_NE(std::find(inGarden.begin(), inGarden.end(), "GardenView"), inGarden.end()) << inGarden.dump();
    EXPECT_NE(std::find(inGarden.begin(), inGarden.end(), "MainView"), inGarden.end()) << inGarden.dump();
    EXPECT_EQ(std::find(inGarden.begin(), inGarden.end(), "LevelView"), inGarden.end()) << "no board in the garden";
    const auto& views = r.answers[9]["views"];
    EXPECT_NE(std::find(views.begin(), views.end(), "LevelView"), views.end()) << "back in the puzzle: " << views.dump();
    EXPECT_TRUE(Shown(r.answers[10], "btn_garden"));
}

// Step 4 at level 4 with enough coupons: the board waits, the red-packet counter leads to the
// withdrawal screen, the step is recorded done and the board hints again. Without enough coupons no
// step shows and the board hints as usual.
TEST(HomeTutorial, Step4HandsOverToTheWithdrawalAndTheHintComesBack) {
    const auto r = RunSession({
        R"({"cmd":"advance","seconds":1})",
        Load(4, R"({"newUserRewardRedpack":0,"gardeGuidLevel":9})", true),
        R"({"cmd":"views"})",
        R"({"cmd":"settings.get","key":"NewGuid_4","int":-1})",
        R"({"cmd":"advance","seconds":5})",
        R"({"cmd":"board"})",
        R"({"cmd":"events"})",
        Click("btn_redpack"),
        R"({"cmd":"advance","seconds":0.5})",
        R"({"cmd":"settings.get","key":"NewGuid_4","int":-1})",
        R"({"cmd":"views"})",
        R"({"cmd":"events"})",
        R"({"cmd":"click","view":"RedpackWithdrawalView","field":"btn_close"})",
        R"({"cmd":"advance","seconds":5})",
        R"({"cmd":"board"})",
        Load(4, R"({"newUserRewardRedpack":3000,"gardeGuidLevel":9})", true),
        R"({"cmd":"advance","seconds":5})",
        R"({"cmd":"views"})",
        R"({"cmd":"board"})",
    });
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 19u);
    const auto& during = r.answers[2]["views"];
    EXPECT_NE(std::find(during.begin(), during.end(), "NewGuidanceView"), during.end()) << during.dump();
    EXPECT_EQ(r.answers[3]["int"], 1) << "step 4 shown";
    EXPECT_EQ(r.answers[5]["isPrompting"], false) << "no hint while the step is up";
    bool tracked = false;
    for (const auto& e : EventsNamed(r.answers[6], "ViewRequested")) tracked |= e["view"] == "RedpackWithdrawalView";
    EXPECT_FALSE(tracked);

    EXPECT_EQ(r.answers[9]["int"], 2) << "step 4 closed";
    const auto& after = r.answers[10]["views"];
    EXPECT_EQ(std::find(after.begin(), after.end(), "NewGuidanceView"), after.end()) << after.dump();
    std::vector<Json> asked;
    for (const auto& e : EventsNamed(r.answers[11], "ViewRequested")) asked.push_back(e["view"]);
    EXPECT_EQ(asked, (std::vector<Json>{"RedpackWithdrawalView"}));
    EXPECT_EQ(r.answers[12]["ok"], true) << "the withdrawal screen closes: " << r.answers[12].dump();
    EXPECT_EQ(r.answers[14]["isPrompting"], true) << "the idle hint is back once the withdrawal screen closed";

    const auto& poor = r.answers[17]["views"];
    EXPECT_EQ(std::find(poor.begin(), poor.end(), "NewGuidanceView"), poor.end()) << "not enough coupons: " << poor.dump();
    EXPECT_EQ(r.answers[18]["isPrompting"], true) << "the hint pulses on level 4 without the step";
}

// Step 4 once: after it was shown and closed, the level played again (a loss replays it) starts
// without the step, and the board hints.
TEST(HomeTutorial, Step4ShowsOnceAndNotAgainWhenTheLevelIsReplayed) {
    // A 4 x 4 board with one move and a goal of ten reds: the first tap loses.
    Json data = Json::array();
    const std::vector<std::string> rows = {"1 1 2 3", "1 1 3 2", "2 3 4 4", "3 2 4 4"};
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 4; ++x) data.push_back({{"x", x}, {"y", 3 - r}, {"code", std::string(1, rows[r][2 * x])}});
    const Json load = {{"cmd", "board.load"},
                       {"levelNumber", 4},
                       {"tutorial", true},
                       {"dataConfig", {{"newUserRewardRedpack", 0}, {"gardeGuidLevel", 9}}},
                       {"level",
                        {{"lvl", 4},
                         {"sizeX", 4},
                         {"sizeY", 4},
                         {"data", data},
                         {"target",
                          {{"limitNum", 1},
                           {"randCodes", {2, 3, 4}},
                           {"randCodesWeight", {1, 1, 1}},
                           {"taskCodeNum", {{"mkeys", {1}}, {"mvalues", {10}}}}}}}}};
    const auto r = RunSession({
        R"({"cmd":"advance","seconds":1})",
        load.dump(),
        R"({"cmd":"views"})",                                                          // 2
        Click("btn_redpack"),
        R"({"cmd":"advance","seconds":0.5})",
        R"({"cmd":"click","view":"RedpackWithdrawalView","field":"btn_close"})",
        R"({"cmd":"advance","seconds":1})",
        R"({"cmd":"tap","x":0,"y":3})",                                                 // 7: the only move
        R"({"cmd":"advance","seconds":6})",
        R"({"cmd":"click","view":"GameEndView","field":"btn_continue"})",               // 9: replay
        R"({"cmd":"advance","seconds":3})",
        R"({"cmd":"views"})",                                                           // 11
        R"({"cmd":"settings.get","key":"NewGuid_4","int":-1})",                          // 12
        R"({"cmd":"advance","seconds":5})",
        R"({"cmd":"board"})",                                                           // 14
    });
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 15u);
    for (std::size_t i : {3u, 5u, 7u, 9u}) EXPECT_EQ(r.answers[i]["ok"], true) << i << ": " << r.answers[i].dump();
    const auto& first = r.answers[2]["views"];
    EXPECT_NE(std::find(first.begin(), first.end(), "NewGuidanceView"), first.end()) << first.dump();
    const auto& again = r.answers[11]["views"];
    EXPECT_NE(std::find(again.begin(), again.end(), "LevelView"), again.end()) << again.dump();
    EXPECT_EQ(std::find(again.begin(), again.end(), "NewGuidanceView"), again.end()) << "step 4 once: " << again.dump();
    EXPECT_EQ(r.answers[12]["int"], 2);
    EXPECT_EQ(r.answers[14]["isPrompting"], true);
}

// Money arriving twice, paid by the real server: each arrival counts up from the number the
// counter shows, so the coupons shown never go back and end at the server's balance.
TEST(HomeScreen, MoneyArrivingTwiceCountsOnFromTheNumberShown) {
    ServerProcess server;
    ASSERT_GT(server.port(), 0) << server.Log();
    ::setenv("POPGROVE_SERVER_URL", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    ::setenv("POPGROVE_AES_KEY", "e4c07b19f25ad863b1e0f74c29d5a6b8", 1);
    const std::string coupons = R"({"cmd":"text","view":"MainView","field":"tx_redPackage"})";
    std::vector<std::string> lines = {
        R"({"cmd":"net.wait","max":20})", R"({"cmd":"advance","seconds":2})", R"({"cmd":"net.wait","max":20})",
        Load(6, "{}"),
        R"({"cmd":"economy.credit","kind":1,"other":0})", R"({"cmd":"net.wait","max":20})",   // the new-player packet
        R"({"cmd":"click","view":"GetMoneyView","field":"btn_get"})",
    };
    const std::size_t firstTaken = lines.size();
    // The coupons fly for a second, then the counter counts for half a second: the second packet
    // arrives while the first one is still counting.
    for (int i = 0; i < 12; ++i) lines.push_back(R"({"cmd":"advance","seconds":0.1})"), lines.push_back(coupons);
    lines.push_back(R"({"cmd":"economy.credit","kind":3,"other":1})");  // the wheel's coupons
    lines.push_back(R"({"cmd":"net.wait","max":20})");
    lines.push_back(R"({"cmd":"click","view":"GetMoneyView","field":"btn_get"})");
    for (int i = 0; i < 20; ++i) lines.push_back(R"({"cmd":"advance","seconds":0.1})"), lines.push_back(coupons);
    lines.push_back(R"({"cmd":"economy.state"})");
    const auto r = RunOnlineSession(lines);
    ::unsetenv("POPGROVE_SERVER_URL");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), lines.size()) << server.Log();
    for (std::size_t i = 0; i < r.answers.size(); ++i) EXPECT_EQ(r.answers[i]["ok"], true) << lines[i] << ": " << r.answers[i].dump();
    std::vector<long long> shown;
    bool between = false;
    for (std::size_t i = firstTaken; i + 1 < r.answers.size(); ++i) {
        if (lines[i] != coupons) continue;
        const long long n = std::stoll(r.answers[i]["text"].get<std::string>());
        if (!shown.empty()) {
            EXPECT_GE(n, shown.back()) << "the count never goes back";
        }
        between |= n > 0 && n < 3000;
        shown.push_back(n);
    }
    EXPECT_TRUE(between) << "the first packet counts up";
    const long long balance = r.answers.back()["redPackageNum"].get<long long>();
    EXPECT_GT(balance, 3000) << "both packets paid";
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), balance);
}

// Step 8 on the garden's tutorial level: shown once, gone by itself after 3 s, then the board hints.
TEST(HomeTutorial, Step8RemovesItselfAfterThreeSeconds) {
    const auto r = RunSession({
        R"({"cmd":"advance","seconds":1})",
        Load(5, R"({"gardeGuidLevel":5})", true),
        R"({"cmd":"views"})",
        R"({"cmd":"settings.get","key":"NewGuid_8","int":-1})",
        R"({"cmd":"advance","seconds":3.1})",
        R"({"cmd":"views"})",
        R"({"cmd":"advance","seconds":4})",
        R"({"cmd":"board"})",
    });
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 8u);
    const auto& during = r.answers[2]["views"];
    EXPECT_NE(std::find(during.begin(), during.end(), "NewGuidanceView"), during.end()) << during.dump();
    EXPECT_EQ(r.answers[3]["int"], 1);
    const auto& after = r.answers[5]["views"];
    EXPECT_EQ(std::find(after.begin(), after.end(), "NewGuidanceView"), after.end()) << after.dump();
    EXPECT_EQ(r.answers[7]["isPrompting"], true);
}

} // namespace home_test
