// Every message of the protocol over real HTTP, on both storage backends: answer shapes, key
// names and order, sessions, the path prefix and bodies that must change nothing.
#include "server/Harness.h"

#include "engine/crypto/AES.h"

#include <gtest/gtest.h>

using namespace popgrove::test;

namespace {

// Runs the game's messages against a live server and checks both the answer and what stays stored.
// Each test takes the backend name from GetParam, starts its own TestServer on it and logs in
// through TestPlayer, which keeps the uid and session for later messages. Messages that need a
// wrong, borrowed or absent session go through a plain HttpConn instead. Effects are read back
// mostly with a further login, whose gameData shows the stored balances and counters. Login has to
// come first, since the money messages carry the uid it assigns.
class Protocol : public ::testing::TestWithParam<std::string> {};

// Lists the keys in iteration order, so comparing the result with a literal list catches a
// missing, extra, renamed or moved key at once. The expected lists are not alphabetical, so this
// relies on ojson keeping keys in the order of the message.
std::vector<std::string> keys(const ojson& j) {
    std::vector<std::string> k;
    for (auto it = j.begin(); it != j.end(); ++it) k.push_back(it.key());
    return k;
}

TEST_P(Protocol, LoginAnswersTheRecordsInTheClientsShapes) {
    TestServer srv(GetParam());
    TestPlayer pl(srv.port(), "wx-login");
    ojson d = pl.login();
    // Stops the test here on a failed login, because the lines below index into the object.
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(keys(d),
              (std::vector<std::string>{"time", "uid", "inviteId", "redPackConfig", "goldConfig", "gameData",
                                        "gameConfig", "gameDataConfig", "canWithdrawal", "isUpdate", "updateUrl",
                                        "updateDesc", "findNewWithDraw", "gameVersion", "token", "utcOffsetMinutes"}));
    // The login sends its time as text, while record/sureTime sends a JSON integer; the two forms
    // must not be unified.
    EXPECT_TRUE(d["time"].is_string());
    // The bound tells milliseconds from seconds: a present time in seconds is about 1.7 billion,
    // far below 1.6 trillion, so a wrong unit fails.
    EXPECT_GT(std::stoll(d["time"].get<std::string>()), 1'600'000'000'000);
    // Names are compared letter for letter, so spellings such as inviteFirendNum and
    // lastLvlShowSamllRedpackge are part of the contract and cannot be tidied on one side only.
    EXPECT_EQ(keys(d["gameData"]), (std::vector<std::string>{"inviteId",
                                                             "uid",
                                                             "curLevelID",
                                                             "orderTotalCountForCompleted",
                                                             "orderTotalCount",
                                                             "lastCompleteOrderTime",
                                                             "seedCodeNumDic",
                                                             "curGardenOrderDic",
                                                             "nextGardenOrderDic",
                                                             "mGroundDic",
                                                             "firstEnterGameDayTime",
                                                             "orderDayNum",
                                                             "wormDayNum",
                                                             "waterDayNum",
                                                             "freeWater",
                                                             "orderRewardDayDic",
                                                             "clickTreeTimes",
                                                             "treeCDTime",
                                                             "treeRedPackgeDayNum",
                                                             "goldNum",
                                                             "redPackageNum",
                                                             "boxRedPackageNum_cur",
                                                             "boxRedPackageNum_before",
                                                             "completeSignContinuityDay",
                                                             "completeWaterOrWormNumDay",
                                                             "spinNum",
                                                             "toolsNumDic",
                                                             "enterGameTimes",
                                                             "lastLvlShowSamllRedpackge",
                                                             "signDayRewardList",
                                                             "inviteFirendNum",
                                                             "loginGameContinueDay",
                                                             "getFalseMoneyTimes",
                                                             "falseMoneyNum",
                                                             "totalVideoNum"}));
    EXPECT_EQ(d["gameData"]["curLevelID"], 1);
    // A dictionary travels as two parallel arrays, mkeys and mvalues. An empty one still carries
    // both arrays rather than null or an empty object.
    EXPECT_EQ(d["gameData"]["toolsNumDic"], (ojson{{"mkeys", ojson::array()}, {"mvalues", ojson::array()}}));
    EXPECT_EQ(d["gameDataConfig"]["moneyP"], 10000);
    EXPECT_EQ(d["gameDataConfig"]["has200"], false);
    EXPECT_EQ(d["gameConfig"]["t_splash_gameback"], 15.0);
    EXPECT_TRUE(d["redPackConfig"]["list"].is_array());
    EXPECT_EQ(d["uid"], d["gameData"]["uid"]);
    // The login itself counts as an entry, so a new player already reads 1 and the second login
    // below reads 2.
    EXPECT_EQ(d["gameData"]["enterGameTimes"], 1);

    // The same identity comes back to the same player, with a new token.
    TestPlayer again(srv.port(), "wx-login");
    ojson d2 = again.login();
    EXPECT_EQ(d2["uid"], d["uid"]);
    EXPECT_EQ(d2["inviteId"], d["inviteId"]);
    EXPECT_NE(d2["token"], d["token"]);
    EXPECT_EQ(d2["gameData"]["enterGameTimes"], 2);

    // No identity at all is refused.
    HttpConn c(srv.port());
    EXPECT_EQ(c.post("/login/logins", R"({"uid":"","wechatId":"","sdkAndroidID":""})").status, 401);
    // A body that does not parse gives 400, distinct from the 401 for a readable body that
    // identifies nobody.
    EXPECT_EQ(c.post("/login/logins", "[1,2").status, 400);
}

TEST_P(Protocol, EveryMessageRoundTrips) {
    // The prefix is set on the server and passed to TestPlayer as well; requests sent through the
    // bare connection have to spell out /api themselves.
    TestServer srv(GetParam(), [](auto& c) { c.pathPrefix = "/api"; });
    TestPlayer pl(srv.port(), "wx-round", "/api");
    ASSERT_TRUE(pl.login().is_object());
    HttpConn c(srv.port());

    ojson cfg = parse(c.get("/api/config/configList?game_version=A"));
    EXPECT_EQ(cfg["success"], true);
    EXPECT_EQ(cfg["data"]["red"]["list"][0]["id"], 1);
    EXPECT_EQ(cfg["data"]["gold"]["list"][0]["goldLimit"], 3000);
    EXPECT_EQ(keys(cfg["data"]["red"]["list"][0]),
              (std::vector<std::string>{"id", "price", "times", "redpackLimit", "lvlLimit", "loginDay", "firendLimit",
                                        "videoNum", "videoNumList"}));
    ojson sham = parse(c.get("/api/gameData/shamInfo"));
    EXPECT_EQ(sham["data"][0], (ojson{{"id", 1}, {"price", 50.0}}));
    ojson t = parse(c.get("/api/record/sureTime"));
    EXPECT_TRUE(t["data"]["time"].is_number_integer());

    ojson lvl = parse(c.post("/api/record/requestData", R"({"startVal":1,"endVal":20,"appVersion":"1.0.0"})"));
    EXPECT_EQ(lvl["success"], true);
    EXPECT_EQ(lvl["data"]["list"][0]["sizeX"], 3);
    // Levels are served in fixed blocks such as 1 to 20. The range 2 to 21 has the right length
    // but starts inside a block, so nothing matches it.
    EXPECT_EQ(c.post("/api/record/requestData", R"({"startVal":2,"endVal":21})").status, 404);  // not a block
    EXPECT_EQ(c.post("/api/record/requestData", R"({"startVal":21,"endVal":40})").status, 404); // damaged file
    // Text in startVal is refused as malformed with 400, not looked up and answered with 404 like
    // the two numeric ranges above.
    EXPECT_EQ(c.post("/api/record/requestData", R"({"startVal":"../x","endVal":40})").status, 400);

    // Level pass: gold and the next level.
    ojson pass = parse(pl.addCoin(9));
    // The later balances build on this credit, so a failure ends the test and prints the whole
    // answer.
    ASSERT_EQ(pass["success"], true) << pass.dump();
    EXPECT_EQ(keys(pass["data"]),
              (std::vector<std::string>{"canWithdrawal", "isUpdate", "updateUrl", "updateDesc", "coinNum", "addCoinNum",
                                        "type", "curLevelID", "totalVideoNum"}));
    // coinNum is the balance after the credit and addCoinNum the amount just added. They agree
    // here only because the player began with no gold.
    EXPECT_EQ(pass["data"]["coinNum"], 30);
    EXPECT_EQ(pass["data"]["addCoinNum"], 30);
    EXPECT_EQ(pass["data"]["curLevelID"], 2);

    // New-player packet, then the first red-packet tier (no videos needed for the very first use).
    ojson np = parse(pl.addCoin(1, {{"index", 0}}));
    ASSERT_EQ(np["success"], true) << np.dump();
    // This is the red-packet balance, separate from gold, which is why it reads 3000 and not 3030.
    // With moneyP at 10000 it is worth 3000 / 10000 = 0.3, exactly the price of the first tier.
    EXPECT_EQ(np["data"]["coinNum"], 3000);
    ojson w = parse(pl.withdraw(1, 1));
    ASSERT_EQ(w["success"], true) << w.dump();
    EXPECT_EQ(keys(w["data"]),
              (std::vector<std::string>{"id", "type", "coinNum", "canWithdrawal", "isUpdate", "updateUrl", "updateDesc",
                                        "time", "withDraws", "totalVideoNum"}));
    // The tier costs 0.3 × 10000 = 3000, the whole balance, so nothing is left.
    EXPECT_EQ(w["data"]["coinNum"], 0.0);
    ASSERT_EQ(w["data"]["withDraws"].size(), 1u);
    EXPECT_EQ(w["data"]["withDraws"][0]["typeId"], 1);
    EXPECT_EQ(w["data"]["withDraws"][0]["type"], 1);
    // The price is text in this list but a number in the ticker below, and createAt differs the
    // other way round: an integer here, text there.
    EXPECT_EQ(w["data"]["withDraws"][0]["price"], "0.3");
    EXPECT_TRUE(w["data"]["withDraws"][0]["createAt"].is_number_integer());

    // The ticker shows it with the name masked; the next login lists it.
    ojson lamp = parse(c.get("/api/coin/gameDataLamp"));
    ASSERT_EQ(lamp["data"].size(), 1u);
    // The first character stays whole and the others become asterisks. That character takes three
    // bytes in UTF-8, so masking has to count characters, not bytes.
    EXPECT_EQ(lamp["data"][0]["wechatName"], "测**");
    EXPECT_EQ(lamp["data"][0]["price"], 0.3);
    EXPECT_TRUE(lamp["data"][0]["createAt"].is_string());
    EXPECT_EQ(pl.login()["findNewWithDraw"].size(), 1u);

    ojson saved = parse(pl.save({{"orderTotalCount", 4}}));
    EXPECT_EQ(saved, (ojson{{"success", true}}));
    EXPECT_EQ(pl.login()["gameData"]["orderTotalCount"], 4);

    ojson rate =
        parse(c.post("/api/user/rating", R"({"pkg":"p","platform":"android","version":"1","score":5,"msg":"好"})"));
    EXPECT_EQ(rate["success"], true);
    EXPECT_EQ(
        c.post("/api/user/rating", R"({"pkg":"p","platform":"android","version":"1","score":"5","msg":""})").status,
        400);

    // Unprefixed paths are not served; GET on a POST path is refused.
    EXPECT_EQ(c.get("/record/sureTime").status, 404);
    // The path exists, so the wrong method gives 405; an unknown path gives 404.
    EXPECT_EQ(c.get("/api/coin/coinInsert").status, 405);
    EXPECT_EQ(c.get("/metrics").status, 404); // never on the game's port
    // Metrics have a port of their own, and the path there carries no /api prefix.
    HttpConn m(srv.app().metricsPort());
    std::string metrics = m.get("/metrics").body;
    // The totals match the single kind 9 credit and the single withdrawal made above. Another such
    // call earlier in this test would change the expected number.
    EXPECT_NE(metrics.find("popgrove_credits_total{kind=\"9\"} 1"), std::string::npos);
    EXPECT_NE(metrics.find("popgrove_withdrawals_total{type=\"1\"} 1"), std::string::npos);
    // Only the presence of the series is checked, so the number of requests made above does not
    // matter.
    EXPECT_NE(metrics.find("popgrove_request_seconds_count{endpoint=\"addcoin\"}"), std::string::npos);
}

TEST_P(Protocol, MoneyMessagesNeedTheSession) {
    TestServer srv(GetParam());
    TestPlayer a(srv.port(), "wx-a"), b(srv.port(), "wx-b");
    a.login();
    b.login();
    HttpConn c(srv.port());
    // The same encrypted text is sent four times below and only the header differs, so the session
    // alone decides the outcome. The last send also shows that refused attempts do not use the
    // body up.
    std::string body = encryptedBody(a.coinBody(9, nullptr));
    EXPECT_EQ(c.post("/coin/coinInsert", body).status, 401);
    EXPECT_EQ(c.post("/coin/coinInsert", body, {{"X-Session", "0000"}}).status, 401);
    EXPECT_EQ(c.post("/coin/coinInsert", body, b.sessionHeader()).status, 401); // b's token, a's uid
    // A save is plain JSON and moves no money, yet it needs the session too.
    EXPECT_EQ(c.post("/gameData/saveGameData", R"({"uid":")" + a.uid + R"(","orderTotalCount":3})").status, 401);
    EXPECT_EQ(parse(c.post("/coin/coinInsert", body, a.sessionHeader()))["success"], true);
    // The request that carried b's token must not have credited b either.
    EXPECT_EQ(b.login()["gameData"]["goldNum"], 0);
}

// Sessions are remembered in memory by the server that saw them; one that did not (a second server on
// the same database) finds them in storage. Either way a session ends at its expiry.
TEST_P(Protocol, SessionsHoldOnEveryServerUntilTheyExpire) {
    TestServer srv(GetParam());
    // Taking over the first server's database settings is what makes the two share players and
    // sessions.
    TestServer other(GetParam(), [&](auto& c) { c.db = srv.config().db; });
    TestPlayer a(srv.port(), "wx-ttl");
    a.login();
    HttpConn here(srv.port()), there(other.port());
    EXPECT_EQ(
        parse(there.post("/coin/coinInsert", encryptedBody(a.coinBody(9, nullptr)), a.sessionHeader()))["success"],
        true);
    EXPECT_EQ(parse(here.post("/gameData/saveGameData", R"({"uid":")" + a.uid + R"(","orderTotalCount":3})",
                              a.sessionHeader()))["success"],
              true);
    // Hours become milliseconds, so 24 hours would give 24 × 3600 × 1000 = 86,400,000.
    const int64_t ttl = srv.config().sessionTtlHours * 3600 * 1000;
    // Each server has its own clock, so both must be moved; otherwise one of them would still
    // accept the token.
    srv.shiftClock(ttl);
    other.shiftClock(ttl);
    // Both servers have accepted this token by now, so the loop checks that a remembered session
    // ends as well as a stored one.
    for (HttpConn* c : {&here, &there}) {
        EXPECT_EQ(c->post("/coin/coinInsert", encryptedBody(a.coinBody(8, nullptr)), a.sessionHeader()).status, 401);
        EXPECT_EQ(
            c->post("/gameData/saveGameData", R"({"uid":")" + a.uid + R"(","orderTotalCount":4})", a.sessionHeader())
                .status,
            401);
    }
    // Exactly one level reward is there: the pass paid through the other server. The refused
    // credits after expiry added nothing.
    EXPECT_EQ(a.login()["gameData"]["goldNum"], srv.config().dataInt("rewardGoldNumOnPassLevel"));
    EXPECT_EQ(parse(a.addCoin(8))["success"], true); // the new session works
}

TEST_P(Protocol, WithoutSessionsTheUidIdentifies) {
    TestServer srv(GetParam(), [](auto& c) {
        c.development = true;
        c.requireSession = false;
    });
    TestPlayer a(srv.port(), "wx-nosession");
    a.login();
    HttpConn c(srv.port());
    EXPECT_EQ(parse(c.post("/coin/coinInsert", encryptedBody(a.coinBody(9, nullptr))))["success"], true);
    // The uid sits inside the encrypted body, so it is swapped before encryption. The result is
    // well formed and fails only because no such player exists.
    ojson other = a.coinBody(9, nullptr);
    other["uid"] = "no-such-player";
    EXPECT_EQ(c.post("/coin/coinInsert", encryptedBody(other)).status, 401);
}

TEST_P(Protocol, BadBodiesChangeNothing) {
    TestServer srv(GetParam());
    TestPlayer pl(srv.port(), "wx-bad");
    pl.login();
    ojson good = pl.coinBody(9, nullptr);
    std::string goodText = encryptedBody(good);
    ojson wrongTypes = good;
    wrongTypes["type"] = "9";
    // The type is an ordinary one; the fault is the extra json value, which has to be an object
    // when given.
    ojson arrayJson = pl.coinBody(5, ojson::array({1}));
    ojson noUid = good;
    noUid.erase("uid");
    struct Case {
        const char* name;
        std::string body;
        const char* path;
        int status;
    };
    // Each body goes out with a valid session, so the refusal comes from the body itself. Cutting
    // 8 characters keeps a base64 length a multiple of four while the encrypted data falls short.
    // The huge body is 204,800 bytes and gets 413 instead of 400.
    std::vector<Case> cases = {
        {"not base64", "@@@###", "/coin/coinInsert", 400},
        {"wrong key", encryptedBody(good, "0123456789abcdef0123456789abcdef"), "/coin/coinInsert", 400},
        {"truncated", goodText.substr(0, goodText.size() - 8), "/coin/coinInsert", 400},
        {"not JSON", *popgrove::AES::AesEncrypt("type=9&uid=1", kKey), "/coin/coinInsert", 400},
        {"type as text", encryptedBody(wrongTypes), "/coin/coinInsert", 400},
        {"json not an object", encryptedBody(arrayJson), "/coin/coinInsert", 400},
        {"no uid", encryptedBody(noUid), "/coin/coinInsert", 400},
        {"kind 12", encryptedBody(pl.coinBody(12, nullptr)), "/coin/coinInsert", 400},
        {"empty", "", "/coin/exchange", 400},
        {"plain JSON withdrawal", R"({"uid":"x","id":1,"type":1})", "/coin/exchange", 400},
        {"huge", std::string(200 * 1024, 'A'), "/coin/coinInsert", 413},
        {"save not JSON", "{{", "/gameData/saveGameData", 400},
    };
    for (const auto& c : cases) {
        // A new connection for each case keeps one refusal from affecting the next.
        HttpConn conn(srv.port());
        Reply r = conn.post(c.path, c.body, pl.sessionHeader());
        EXPECT_EQ(r.status, c.status) << c.name;
        // The whole answer is compared, so a refusal may carry no further keys, such as an error
        // text.
        EXPECT_EQ(parse(r), (ojson{{"success", false}})) << c.name;
    }
    ojson d = pl.login();
    EXPECT_EQ(d["gameData"]["goldNum"], 0);
    EXPECT_EQ(d["gameData"]["curLevelID"], 1);
    // The ledger is checked besides the balance, so an entry booked without a matching balance
    // change would show too.
    EXPECT_EQ(srv.ledgerSum(pl.uid, "gold"), 0);
    EXPECT_EQ(srv.ledgerSum(pl.uid, "redpack"), 0);
    // The server still works on the same connection after all that.
    EXPECT_EQ(parse(pl.addCoin(9))["success"], true);
}

// The texts reach TestServer through GetParam; a value added here runs the whole suite once more.
INSTANTIATE_TEST_SUITE_P(Backends, Protocol, ::testing::Values("sqlite", "postgresql"));

} // namespace
