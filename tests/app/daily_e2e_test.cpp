// The daily screens end to end: the headless client against a real server process over three
// simulated days (the server's clock moved by its test-only setting; the client follows the server's
// time at login). A player spins the wheel to its daily limit, collects yesterday's save box and
// checks in, and the balances the screens leave are the server's at the next login.
#include "AutomationSession.h"

#include "../net/ServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace daily_e2e_test {

namespace {

constexpr long long kDayMs = 86'400'000;
constexpr const char* kDevAesKey = "e4c07b19f25ad863b1e0f74c29d5a6b8";

std::string Cmd(const engine::OrderedJson& j) { return j.dump(); }
std::string Click(const char* view, const char* field, int index = -1) {
    engine::OrderedJson j{{"cmd", "click"}, {"view", view}, {"field", field}};
    if (index >= 0) j["index"] = index;
    return Cmd(j);
}
std::string Text(const char* view, const char* field, int index = -1) {
    engine::OrderedJson j{{"cmd", "text"}, {"view", view}, {"field", field}};
    if (index >= 0) j["index"] = index;
    return Cmd(j);
}
const std::string kWait = R"({"cmd":"net.wait","max":20})";
const std::string kState = R"({"cmd":"daily.state"})";

// One day: a server process on the shared data folder with its clock `day` days ahead, and one
// client session on the player's data folder that logs in first.
struct Day {
    std::vector<std::string> lines;
    std::vector<engine::OrderedJson> answers;
    void add(std::string line) { lines.push_back(std::move(line)); }
    // The answer to the line added as number `i`.
    const engine::OrderedJson& at(std::size_t i) const { return answers.at(i); }
};

class DailyE2ETest : public ::testing::Test {
protected:
    std::filesystem::path root;
    void SetUp() override {
        char pattern[] = "/tmp/popgrove-daily-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        // A player past the level-1 tutorial: its steps hold every other button while they show.
        std::vector<std::string> done;
        for (const char* key : {"NewGuid_1", "NewGuid_4", "NewGuid_6", "NewGuid_7", "NewGuid_8"})
            done.push_back(std::string(R"({"cmd":"settings.set","key":")") + key + R"(","int":1})");
        ASSERT_EQ(RunSession(done, "--data-dir " + (root / "client").string()).status, 0);
    }
    void TearDown() override {
        ::unsetenv("POPGROVE_TEST_CLOCK_SHIFT_MS");
        std::filesystem::remove_all(root);
    }

    void Run(int dayIndex, Day& day) {
        ::setenv("POPGROVE_TEST_CLOCK_SHIFT_MS", std::to_string(dayIndex * kDayMs).c_str(), 1);
        ServerProcess server({}, (root / "server").string());
        ASSERT_GT(server.port(), 0) << server.Log();
        ::setenv("POPGROVE_SERVER_URL", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
        ::setenv("POPGROVE_AES_KEY", kDevAesKey, 1);
        ::setenv("POPGROVE_AD_SECONDS", "0", 1);
        std::vector<std::string> lines = {kWait, R"({"cmd":"advance","seconds":2})", kWait};
        lines.insert(lines.end(), day.lines.begin(), day.lines.end());
        const auto r = RunOnlineSession(lines, "--data-dir " + (root / "client").string());
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.answers.size(), lines.size()) << server.Log();
        day.answers.assign(r.answers.begin() + 3, r.answers.end());
        for (std::size_t i = 0; i < day.answers.size(); ++i)
            EXPECT_EQ(day.answers[i]["ok"], true) << "day " << dayIndex << " line " << day.lines[i] << ": " << day.answers[i].dump();
    }
};

TEST_F(DailyE2ETest, ThreeDaysOfWheelBoxAndCheckInAgreeWithTheServer) {
    // Day 1: the wheel to its limit, the box shows today's videos but cannot be collected yet.
    Day d1;
    d1.add(kState);                                             // 0
    d1.add(R"({"cmd":"daily.work","n":6})");                    // 1
    d1.add(R"({"cmd":"open","view":"SpinView"})");             // 2
    d1.add(Text("SpinView", "tx_num"));                         // 3
    d1.add(Cmd({{"cmd", "fields"}, {"view", "SpinView"}}));     // 4
    d1.add(Click("SpinView", "btn_spin"));                      // 5
    d1.add(R"({"cmd":"advance","seconds":0.5})");               // 6
    d1.add(Cmd({{"cmd", "screenshot"}, {"file", (root / "spin_mid.png").string()}}));  // 7
    d1.add(R"({"cmd":"advance","seconds":0.6})");               // 8
    d1.add(kWait);                                              // 9
    d1.add(Click("GetMoneyView", "btn_get"));                   // 10: the reward screen's take
    d1.add(R"({"cmd":"advance","seconds":1})");                 // 11
    d1.add(kState);                                             // 12: after the first spin
    for (int spin = 2; spin <= 20; ++spin) {
        d1.add(Click("SpinView", spin <= 3 ? "btn_spin" : "btn_video"));
        d1.add(R"({"cmd":"advance","seconds":0.1})");
        d1.add(kWait);
        d1.add(R"({"cmd":"advance","seconds":1.1})");
        d1.add(kWait);
        d1.add(Click("GetMoneyView", "btn_get"));
        d1.add(R"({"cmd":"advance","seconds":1})");
    }
    const std::size_t afterSpins = d1.lines.size();
    d1.add(kState);                                             // afterSpins
    d1.add(Text("SpinView", "tx_num"));                         // +1
    d1.add(Cmd({{"cmd", "fields"}, {"view", "SpinView"}}));     // +2
    d1.add(Click("SpinView", "btn_video"));                     // +3: refused with the day's tip
    d1.add(Click("SpinView", "btn_close"));                     // +4
    d1.add(R"({"cmd":"open","view":"SaveBoxView"})");          // +5
    d1.add(Cmd({{"cmd", "fields"}, {"view", "SaveBoxView"}}));  // +6
    d1.add(R"({"cmd":"advance","seconds":0.2})");
    d1.add(kState);                                             // +8
    Run(0, d1);
    if (HasFailure()) return;
    const auto& first = d1.at(12);
    EXPECT_EQ(first["spinNum"], 1);
    EXPECT_EQ(first["wheelAngle"], -1020.0);
    EXPECT_EQ(first["curIndex"], 1);
    EXPECT_EQ(first["redPackageNum"].get<int>() - d1.at(0)["redPackageNum"].get<int>(), 1000);
    EXPECT_EQ(d1.at(3)["text"], "20/20");
    const auto& done = d1.at(afterSpins);
    EXPECT_EQ(done["spinNum"], 20);
    EXPECT_EQ(d1.at(afterSpins + 1)["text"], "0/20");
    const int boxToday = done["boxRedPackageNum_cur"];
    EXPECT_GE(boxToday, 17 * 300);  // every video spin's video went into today's box
    EXPECT_LE(boxToday, 17 * 399);
    EXPECT_TRUE(std::filesystem::exists(root / "spin_mid.png"));

    // Day 2: yesterday's box is collected and today's work counted.
    Day d2;
    d2.add(kState);                                             // 0: the server's figures
    d2.add(R"({"cmd":"open","view":"SaveBoxView"})");          // 1
    d2.add(Text("SaveBoxView", "tx_num"));                      // 2
    d2.add(Click("SaveBoxView", "btn_get"));                    // 3
    d2.add(kWait);
    d2.add(R"({"cmd":"advance","seconds":0.5})");
    d2.add(kState);                                             // 6
    d2.add(R"({"cmd":"daily.work","n":6})");                    // 7
    d2.add(kWait);
    Run(1, d2);
    if (HasFailure()) return;
    EXPECT_EQ(d2.at(0)["redPackageNum"], done["redPackageNum"]) << "the server holds what day 1 showed";
    EXPECT_EQ(d2.at(0)["goldNum"], done["goldNum"]);
    EXPECT_EQ(d2.at(0)["spinNum"], 0);
    EXPECT_EQ(d2.at(2)["text"], std::to_string(boxToday));
    EXPECT_EQ(d2.at(6)["redPackageNum"].get<int>() - d2.at(0)["redPackageNum"].get<int>(), boxToday);
    EXPECT_EQ(d2.at(6)["boxRedPackageNum_before"], 0);

    // Day 3: the streak reaches 3 and the first check-in reward is paid once.
    Day d3;
    d3.add(kState);                                             // 0
    d3.add(R"({"cmd":"daily.work","n":6})");                    // 1
    d3.add(kWait);
    d3.add(R"({"cmd":"open","view":"SignView"})");             // 3
    d3.add(Text("SignView", "tx_num", 0));                      // 4
    d3.add(Click("SignView", "btn_reward", 1));                 // 5: too early
    d3.add(Click("SignView", "btn_reward", 0));                 // 6
    d3.add(kWait);
    d3.add(R"({"cmd":"advance","seconds":0.5})");
    d3.add(kState);                                             // 9
    d3.add(Cmd({{"cmd", "fields"}, {"view", "SignView"}}));     // 10
    Run(2, d3);
    if (HasFailure()) return;
    EXPECT_EQ(d3.at(0)["redPackageNum"], d2.at(6)["redPackageNum"]);
    EXPECT_EQ(d3.at(1)["completeSignContinuityDay"], 3);
    EXPECT_EQ(d3.at(4)["text"], "3/3");
    EXPECT_EQ(d3.at(9)["signDayRewardList"], engine::OrderedJson::array({3}));
    EXPECT_EQ(d3.at(9)["redPackageNum"].get<int>() - d3.at(0)["redPackageNum"].get<int>(), 10000);

    // And the server agrees with the last screen.
    Day d4;
    d4.add(kState);
    Run(3, d4);
    if (HasFailure()) return;
    EXPECT_EQ(d4.at(0)["redPackageNum"], d3.at(9)["redPackageNum"]);
    EXPECT_EQ(d4.at(0)["goldNum"], d3.at(9)["goldNum"]);
    EXPECT_EQ(d4.at(0)["signDayRewardList"], engine::OrderedJson::array({3}));
}

} // namespace

} // namespace daily_e2e_test
