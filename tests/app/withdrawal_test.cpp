// The withdrawal screens end to end: the headless client, online, against the real game server,
// driven through automation; the server's own operator commands check what it recorded.
#include "AutomationSession.h"

#include "net/ServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace withdrawal_test {

using engine::OrderedJson;

namespace {

// Twenty red-packet tiers: 0.3 yuan for 3000 coupons; then 0.1 yuan for 1000 coupons and two videos;
// then dearer ones.
std::string TwentyTiers() {
    OrderedJson tiers = OrderedJson::array();
    // The cheapest tier comes second, so list order and price order differ: the tests speak of the
    // first tier as the 0.3 one.
    tiers.push_back({{"id", 1},
                     {"price", 0.3},
                     {"times", 1},
                     {"redpackLimit", 3000},
                     {"lvlLimit", 0},
                     {"loginDay", 0},
                     {"firendLimit", 0},
                     {"videoNum", 0},
                     {"videoNumList", OrderedJson::array()}});
    tiers.push_back({{"id", 2},
                     {"price", 0.1},
                     {"times", 1},
                     {"redpackLimit", 1000},
                     {"lvlLimit", 0},
                     {"loginDay", 0},
                     {"firendLimit", 0},
                     {"videoNum", 2},
                     {"videoNumList", OrderedJson::array()}});
    // The coupon limit grows with the id: 30000 for tier 3 up to 200000 for tier 20. The few
    // thousand coupons credited in the test never reach these tiers.
    for (int id = 3; id <= 20; ++id)
        tiers.push_back({{"id", id},
                         {"price", id == 20 ? 100 : id},
                         {"times", 1},
                         {"redpackLimit", 10000 * id},
                         {"lvlLimit", 0},
                         {"loginDay", 0},
                         {"firendLimit", 0},
                         {"videoNum", 1},
                         {"videoNumList", OrderedJson::array()}});
    return OrderedJson{{"redTiers", tiers}}.dump();
}

// A script whose answers are found by the label of their command.
struct Script {
    std::vector<std::string> lines;
    std::map<std::string, std::size_t> at;
    // Returning the script itself allows calls to be chained, one pair of brackets per command.
    // Only commands whose answer is checked by name need a label; a label used twice would point
    // at the later command.
    Script& operator()(const std::string& line, const std::string& label = {}) {
        lines.push_back(line);
        // Taken after the push, so the first command gets 1, the second 2, and so on, matching the
        // answers Play returns.
        if (!label.empty()) at[label] = lines.size(); // answer 0 is the start-up's
        return *this;
    }
};

class WithdrawalScreens : public ::testing::Test {
protected:
    // One folder per test, kept across its calls of Play, so a second session in the same test
    // logs in as the same player.
    std::filesystem::path data;
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/popgrove-wd-data-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        data = pattern;
        ::setenv("POPGROVE_AES_KEY", "e49bdaae3d8c18bc8be69442fb0fd7ac", 1);
        ::setenv("POPGROVE_AD_SECONDS", "0", 1);
    }
    void TearDown() override {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the tear-down.
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    // The lines are taken by value because the start-up commands are put in front of them here;
    // the caller's script keeps its length, which the tests compare with the number of answers.
    // The server must outlive the call.
    SessionResult Play(const ServerProcess& server, std::vector<std::string> lines) {
        ::setenv("POPGROVE_SERVER_URL", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
        // The start-up logs in and enters the play scene.
        const char* startUp[] = {R"({"cmd":"advance","seconds":1})", R"({"cmd":"net.wait","max":30})",
                                 R"({"cmd":"advance","seconds":0.5})", R"({"cmd":"net.wait","max":30})"};
        // Four commands go in front and three answers are dropped afterwards, so a script of n
        // lines yields n + 1 answers. Changing the number of start-up commands means changing the
        // erase below with it.
        lines.insert(lines.begin(), std::begin(startUp), std::end(startUp));
        SessionResult r = RunOnlineSession(lines, "--data-dir " + data.string());
        // Answer 0 is the start-up's last wait; the script's own answers follow from 1.
        if (r.answers.size() >= 3) r.answers.erase(r.answers.begin(), r.answers.begin() + 3);
        return r;
    }
};

// The events of an answer with that name.
std::vector<OrderedJson> Named(const OrderedJson& events, const std::string& name) {
    // The order of the events is kept, so back() on the result is the latest one of that name.
    std::vector<OrderedJson> out;
    for (const auto& e : events["events"])
        if (e["name"] == name) out.push_back(e["data"]);
    return out;
}

// List items share one field name and differ by index, so this counts how many items a view has
// laid out.
std::size_t Count(const OrderedJson& fields, const std::string& name) {
    std::size_t n = 0;
    for (const auto& f : fields["fields"]) n += f["name"] == name;
    return n;
}

// A field without an index counts as index 0. A missing field is reported as a failure, so that an
// expectation of "not shown" cannot pass because the name was wrong.
bool Shown(const OrderedJson& fields, const std::string& name, std::size_t index) {
    for (const auto& f : fields["fields"])
        if (f["name"] == name && f.value("index", std::size_t{0}) == index) return f["shown"].get<bool>();
    ADD_FAILURE() << "no field " << name << " " << index;
    return false;
}

bool Has(const OrderedJson& views, const std::string& view) {
    for (const auto& v : views["views"])
        if (v == view) return true;
    return false;
}

} // namespace

// One payout is followed through its whole life: refused for a later tier, paid for the first,
// listed by the operator, rejected, and returned at the next login. Both sessions run against the
// same server and data folder.
TEST_F(WithdrawalScreens, AReadyTierIsPaidRecordedAndARejectedPayoutComesBack) {
    ServerProcess server(WriteDevConfig("wd-daily.json", TwentyTiers()));
    ASSERT_GT(server.port(), 0) << server.Log();
    const std::string red = R"("view":"RedpackWithdrawalView")";
    Script s;
    // The script is a single chained expression. It first selects index 3 and presses btn_tx,
    // which yields a tip, then selects index 0 and presses again, which pays. The state is read
    // under "before" and "after" around those presses, so the order of the commands matters to the
    // checks below.
    s(R"({"cmd":"economy.credit","kind":1,"other":0})") // the new-player packet: 3000 coupons
        (R"({"cmd":"net.wait"})")(
            R"({"cmd":"sdk.show","kind":"video","id":"20004"})") // one video, counted by the network's callback
        (R"({"cmd":"advance","seconds":0.5})")(R"({"cmd":"net.wait"})")(R"({"cmd":"economy.state"})", "before")(
            R"({"cmd":"open",)" + red + "}")(R"({"cmd":"net.wait"})")(R"({"cmd":"fields",)" + red + "}", "fields")(
            R"({"cmd":"text",)" + red + R"(,"field":"item_label","index":0})",
            "label")(R"({"cmd":"click",)" + red + R"(,"field":"item_btn","index":3})")(
            R"({"cmd":"text",)" + red + R"(,"field":"tx_condition"})",
            "laterCondition")(R"({"cmd":"text",)" + red + R"(,"field":"tx_progress"})",
                              "laterProgress")(R"({"cmd":"click",)" + red + R"(,"field":"btn_tx"})")(
            R"({"cmd":"click",)" + red + R"(,"field":"item_btn","index":0})")(
            R"({"cmd":"text",)" + red + R"(,"field":"tx_condition"})",
            "readyCondition")(R"({"cmd":"events"})", "laterTips")(R"({"cmd":"click",)" + red + R"(,"field":"btn_tx"})")(
            R"({"cmd":"net.wait"})")(R"({"cmd":"views"})", "views")(
            R"({"cmd":"text","view":"WXTXView","field":"tx_money"})", "paid")(R"({"cmd":"economy.state"})", "after")(
            R"({"cmd":"text",)" + red + R"(,"field":"tx_redpack"})", "coupons")(R"({"cmd":"events"})", "paidEvents")
        // The next tier: 1000 coupons from the wheel; its video condition starts again from 0.
        (R"({"cmd":"economy.credit","kind":3,"other":1})")(R"({"cmd":"net.wait"})")(
            R"({"cmd":"click",)" + red + R"(,"field":"btn_close"})")(R"({"cmd":"open",)" + red + "}")(
            R"({"cmd":"text",)" + red + R"(,"field":"tx_condition"})",
            "nextCondition")(R"({"cmd":"text",)" + red + R"(,"field":"tx_progress"})",
                             "nextProgress")(R"({"cmd":"open","view":"MoneyRecordView"})")(
            R"({"cmd":"text","view":"MoneyRecordView","field":"record_price","index":0})",
            "recordPrice")(R"({"cmd":"text","view":"MoneyRecordView","field":"record_time","index":0})",
                           "recordTime")(R"({"cmd":"fields","view":"MoneyRecordView"})", "recordFields");
    const auto r = Play(server, s.lines);
    // The labels are positions in the answers, so a missing answer would shift or overrun the
    // lookups; the count is checked first.
    ASSERT_EQ(r.answers.size(), s.lines.size() + 1) << server.Log();
    // A press that the game turns down still answers ok, since the click itself worked. The
    // refusal has to be read from the tips and texts.
    for (const auto& a : r.answers) ASSERT_EQ(a["ok"], true) << a.dump();
    // Returns a copy of the answer, and at() throws on a label the script never set instead of
    // quietly picking answer 0.
    auto A = [&](const char* label) { return r.answers[s.at.at(label)]; };
    EXPECT_EQ(A("before")["redPackageNum"], 3000);
    EXPECT_EQ(A("before")["serverVideoNum"], 1);
    // The view lays out fewer entries than the configuration holds, so the count is 18 and not the
    // 20 tiers sent.
    EXPECT_EQ(Count(A("fields"), "item_btn"), 18u) << "20 tiers lay out 18";
    EXPECT_EQ(A("label")["text"], "今日剩余1次") << "the 0.3 tier in the daily mode";
    EXPECT_EQ(A("laterCondition")["text"], "请先提现之前的档位！");
    EXPECT_EQ(A("laterProgress")["text"], "");
    EXPECT_EQ(A("readyCondition")["text"], "已完成当前提现条件");
    const auto tips = Named(A("laterTips"), "Tip");
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back()["text"], "请先提现之前的档位") << "a later tier selected: nothing is sent";
    EXPECT_TRUE(Has(A("views"), "WXTXView"));
    EXPECT_EQ(A("paid")["text"], "0.3元");
    // The first tier costs 3000 coupons and the player had exactly 3000, so nothing is left.
    EXPECT_EQ(A("after")["redPackageNum"], 0);
    EXPECT_EQ(A("after")["records"], 1);
    EXPECT_EQ(A("after")["serverVideoNum"], 0) << "the server restarts the video count";
    EXPECT_EQ(A("after")["totalVideoNum"], 0) << "and so does the record";
    EXPECT_EQ(A("coupons")["text"], "0");
    // Exactly one refresh is expected, and it carries the new balance, 0.
    const auto refresh = Named(A("paidEvents"), "RefreshMoney");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0], 0);
    // With the first tier paid, the second one is next. The video watched earlier no longer counts
    // towards it, so the progress reads 0/2 and not 1/2.
    EXPECT_EQ(A("nextCondition")["text"], "观看2个视频");
    EXPECT_EQ(A("nextProgress")["text"], "0/2");
    EXPECT_EQ(A("recordPrice")["text"], "0.3元");
    // The time differs from run to run, so only its shape is checked, and regex_match requires the
    // whole text to fit.
    EXPECT_TRUE(
        std::regex_match(A("recordTime")["text"].get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
        << A("recordTime");
    EXPECT_FALSE(Shown(A("recordFields"), "record_gold", 0)) << "a red-packet record carries the coupon mark";

    // The operator sees the request, and refuses it: the coins go back.
    const std::string listed = server.Cli("payouts list");
    EXPECT_NE(listed.find("1 pending"), std::string::npos) << listed;
    std::smatch id;
    // The first column is captured as the payout's id for the reject command; 0.3 and 3000 tie the
    // row to the price and coupons of the first tier.
    ASSERT_TRUE(std::regex_search(listed, id, std::regex(R"(\n(\d+)\s+\S+\s+1\s+1\s+0\.3\s+3000\s)"))) << listed;
    EXPECT_NE(server.Cli("payouts reject " + id[1].str()).find("rejected"), std::string::npos);
    EXPECT_NE(server.Cli("payouts list").find("0 pending"), std::string::npos);

    // The next start-up's login carries the returned coins and the history without the payout.
    const auto again = Play(server, {
                                        R"({"cmd":"economy.state"})",
                                        R"({"cmd":"open","view":"MoneyRecordView"})",
                                        R"({"cmd":"fields","view":"MoneyRecordView"})",
                                    });
    // Three commands plus the start-up's last wait: index 1 is the state, 3 the fields of the
    // record view.
    ASSERT_EQ(again.answers.size(), 4u);
    // The balance went from 3000 to 0 with the payout, to 1000 with the wheel, and to 4000 once
    // the rejected 3000 came back.
    EXPECT_EQ(again.answers[1]["redPackageNum"], 4000) << "3000 back, plus the 1000 of the wheel";
    EXPECT_EQ(again.answers[1]["records"], 0);
    EXPECT_TRUE(Shown(again.answers[3], "go_empty", 0));
}

TEST_F(WithdrawalScreens, ClassicLabelsClosedWithdrawalsAndNoPseudoMoney) {
    // Withdrawals are closed and the daily mode is switched off, while the tiers are left to the
    // server's own configuration.
    ServerProcess server(WriteDevConfig("wd-classic.json", R"({"canWithdrawal":false,
        "gameDataConfig":{"isChangeRedpackWithdrawal":0}})"));
    ASSERT_GT(server.port(), 0) << server.Log();
    const std::string red = R"("view":"RedpackWithdrawalView")", gold = R"("view":"GoldWithdrawalView")";
    Script s;
    // The coupons are credited first so that the tier's condition is met; the press then fails
    // because withdrawals are closed and not because the balance is short.
    s(R"({"cmd":"economy.credit","kind":1,"other":0})")(R"({"cmd":"net.wait"})")(R"({"cmd":"open",)" + red + "}")(
        R"({"cmd":"net.wait"})")(R"({"cmd":"text",)" + red + R"(,"field":"item_label","index":0})", "label")(
        R"({"cmd":"text",)" + red + R"(,"field":"tx_condition"})", "condition")(R"({"cmd":"events"})")(
        R"({"cmd":"click",)" + red + R"(,"field":"btn_tx"})")(R"({"cmd":"net.wait"})")(R"({"cmd":"events"})", "tipped")(
        R"({"cmd":"economy.state"})", "state")(R"({"cmd":"open",)" + gold + "}")(R"({"cmd":"fields",)" + gold + "}",
                                                                                 "goldFields")(
        R"({"cmd":"click",)" + gold + R"(,"field":"gold_no","index":0})")(R"({"cmd":"events"})", "goldTips")(
        R"({"cmd":"open","view":"FalseMoneyView"})")(R"({"cmd":"advance","seconds":0.1})")(R"({"cmd":"views"})",
                                                                                           "views");
    const auto r = Play(server, s.lines);
    ASSERT_EQ(r.answers.size(), s.lines.size() + 1) << server.Log();
    for (const auto& a : r.answers) ASSERT_EQ(a["ok"], true) << a.dump();
    auto A = [&](const char* label) { return r.answers[s.at.at(label)]; };
    EXPECT_EQ(A("label")["text"], "新人专享") << "the 0.3 tier in the classic mode";
    EXPECT_EQ(A("condition")["text"], "已完成当前提现条件");
    const auto tips = Named(A("tipped"), "Tip");
    // Exactly one tip and no RefreshMoney event: the refusal must not be followed by a success
    // message or a balance update.
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]["text"], "提现暂未开放，请稍后再试") << "a closed server is not a success";
    EXPECT_TRUE(Named(A("tipped"), "RefreshMoney").empty());
    EXPECT_EQ(A("state")["canWithdrawal"], false);
    EXPECT_EQ(A("state")["redPackageNum"], 3000) << "nothing was sent";
    // Checked on the server as well, since an unchanged balance in the client does not prove that
    // no request was recorded.
    EXPECT_NE(server.Cli("payouts list").find("0 pending"), std::string::npos);
    // Without enough gold the entry offers gold_no in place of gold_take, and pressing it brings
    // the tip about too few coins checked below.
    EXPECT_FALSE(Shown(A("goldFields"), "gold_take", 0));
    EXPECT_TRUE(Shown(A("goldFields"), "gold_no", 0));
    const auto goldTips = Named(A("goldTips"), "Tip");
    ASSERT_FALSE(goldTips.empty());
    EXPECT_EQ(goldTips.back()["text"], "金币数量不足，请继续玩游戏获得金币");
    EXPECT_EQ(A("state")["has200"], false);
    // The open command answered ok like all the others, so the list of views is what shows that
    // the screen did not appear.
    EXPECT_FALSE(Has(A("views"), "FalseMoneyView")) << "has200 off: no pseudo-money screen";
}

} // namespace withdrawal_test
