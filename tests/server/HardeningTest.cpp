// What an attacker tries beyond the money rules: floods of idle connections, contention on one
// player, replayed bodies, texts cut or mistyped, piles of sessions, the exposed extras (metrics,
// ticker icons, HEAD, malformed headers) and settings that would run without sessions.
#include "server/Harness.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

using namespace popgrove::test;
namespace server = popgrove::server;

namespace {

class Hardening : public ::testing::TestWithParam<std::string> {};


size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Log lines written while it lives.
class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(text_)) {
        spdlog::default_logger()->sinks().push_back(sink_);
    }
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    std::string text() {
        spdlog::default_logger()->flush();
        return text_.str();
    }

private:
    std::ostringstream text_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

int64_t metric(TestServer& srv, const std::string& name) {
    HttpConn m(srv.app().metricsPort());
    const std::string text = m.get("/metrics").body;
    const size_t at = text.find("\n" + name + " ");
    return at == std::string::npos ? -1 : std::stoll(text.substr(at + name.size() + 2));
}

// A flood of idle connections from one address takes its own cap; others are served as usual, and
// the log says so a few times, not once per connection.
TEST(Floods, IdleConnectionsFromOneAddressLeaveOthersServed) {
    constexpr int kCap = 200, kPerAddress = 50, kFlood = 1500;
    LogCapture log;
    TestServer srv("sqlite", [](auto& c) {
        c.maxConnections = kCap;
        c.maxConnectionsPerAddress = kPerAddress;
    });
    TestPlayer pl(srv.port(), "wx-flood");
    ASSERT_TRUE(pl.login().is_object());
    std::vector<int> flood = idleConnections(srv.port(), "127.0.0.2", kFlood);
    ASSERT_EQ(flood.size(), static_cast<size_t>(kFlood));
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the server takes them in
    // Fresh connections and a kept one, each answered at once (the fault made them wait a minute).
    for (int i = 0; i < 20; ++i) {
        const auto start = std::chrono::steady_clock::now();
        HttpConn fresh(srv.port());
        EXPECT_EQ(fresh.get("/record/sureTime").status, 200) << i;
        EXPECT_EQ(pl.addCoin(8).status, 200) << i; // one order sale, then refusals: answers all the same
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << i;
    }
    EXPECT_LE(metric(srv, "popgrove_connections"), kCap);
    EXPECT_GT(metric(srv, "popgrove_connections_shed_total") + metric(srv, "popgrove_connections_refused_total"),
              kFlood - kPerAddress - 10);
    EXPECT_LE(count(log.text(), "holds its cap"), 3u);

    // Then several addresses together fill the total cap: a newcomer still gets in, in place of an
    // idle one.
    for (const char* from : {"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.7"}) {
        auto more = idleConnections(srv.port(), from, kPerAddress);
        flood.insert(flood.end(), more.begin(), more.end());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int i = 0; i < 10; ++i) {
        HttpConn fresh(srv.port());
        EXPECT_EQ(fresh.get("/record/sureTime").status, 200) << i;
    }
    EXPECT_LE(metric(srv, "popgrove_connections"), kCap);
    EXPECT_LE(count(log.text(), "the cap: idle ones make room"), 3u);
    for (int fd : flood) ::close(fd);
}

// Many players, each passing a burst of levels at once through two servers of one database whose
// clocks differ by seconds: each request reads the time once it holds the player's row, and a
// player's time never moves backwards, so every pass of the burst is paid on both backends.
TEST_P(Hardening, ConcurrentHonestLevelPassesAreAllPaid) {
    auto rules = [](server::ServerConfig& c) {
        c.credits.levelPassBurst = 5;
        c.credits.levelPassRefillMs = 15000;
    };
    TestServer srv(GetParam(), rules);
    TestServer lagging(GetParam(), [&](auto& c) {
        rules(c);
        c.db = srv.config().db;
    });
    lagging.shiftClock(-5000);
    constexpr int kPlayers = 40, kBurst = 5;
    std::vector<std::unique_ptr<TestPlayer>> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(std::make_unique<TestPlayer>(srv.port(), "wx-burst-" + std::to_string(i)));
        ASSERT_TRUE(players.back()->login().is_object());
    }
    std::atomic<int> paid{0}, refused{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i)
        for (int k = 0; k < kBurst; ++k)
            threads.emplace_back([&, i, k] {
                const TestPlayer& who = *players[static_cast<size_t>(i)];
                TestPlayer same((k % 2 ? lagging : srv).port(), who.wechatId);
                same.uid = who.uid;
                same.token = who.token;
                (ok(same.addCoin(9)) ? paid : refused)++;
            });
    for (auto& t : threads) t.join();
    EXPECT_EQ(paid.load(), kPlayers * kBurst);
    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(players[0]->login()["gameData"]["curLevelID"], 1 + kBurst);
}

TEST_P(Hardening, CjkNicknamesAreKeptWholeAndStoredTextIsUtf8) {
    TestServer srv(GetParam());
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += "汉";
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += "字";
    auto storedName = [&](const std::string& uid) {
        std::string name;
        srv.app().store().runSync([&](server::Tx& tx) { name = tx.loadPlayerByUid(uid, false)->wechatName; });
        return name;
    };
    TestPlayer a(srv.port(), "wx-cjk-30");
    a.nickName = thirty;
    a.iconUrl = "https://icons.example/" + hundred + hundred; // past the 512-byte cut, mid-character
    ASSERT_TRUE(a.login().is_object());
    EXPECT_EQ(storedName(a.uid), thirty);
    ASSERT_TRUE(a.login().is_object()); // and again, with the row already there
    EXPECT_EQ(storedName(a.uid), thirty);

    TestPlayer b(srv.port(), "wx-cjk-100");
    b.nickName = hundred;
    b.iconUrl = a.iconUrl;
    ASSERT_TRUE(b.login().is_object());
    std::string cut;
    for (int i = 0; i < 64; ++i) cut += "字";
    EXPECT_EQ(storedName(b.uid), cut);

    // Bytes that are not UTF-8 never reach a table, whichever the backend.
    EXPECT_THROW(srv.app().store().runSync([](server::Tx& tx) { tx.insertRating("p", "a\xff", "1", 1, "m", 0); }),
                 server::StorageError);
    srv.app().store().runSync([](server::Tx& tx) { tx.insertRating("p", "平台", "1", 1, "好", 0); });
}

// A unit whose very first statement the database refuses (a link to no player) keeps nothing, and
// every storage connection then runs the next units whole: a unit's BEGIN may travel with that
// first statement.
TEST_P(Hardening, AUnitRefusedAtItsFirstStatementLeavesTheNextOnesWhole) {
    TestServer srv(GetParam());
    TestPlayer a(srv.port(), "wx-first-refused");
    ASSERT_TRUE(a.login().is_object());
    auto& store = srv.app().store();
    int64_t id = 0;
    store.runSync([&](server::Tx& tx) { id = tx.loadPlayerByUid(a.uid, false)->id; });
    for (int i = 0; i < 2 * srv.config().dbPoolSize + 2; ++i) {
        const std::string key = "wx-nobody-" + std::to_string(i);
        EXPECT_THROW(store.runSync([&](server::Tx& tx) { tx.linkIdentity(key, id + 1'000'000); }),
                     server::StorageError);
        store.runSync([&](server::Tx& tx) {
            EXPECT_FALSE(tx.findIdentity(key));
            EXPECT_TRUE(tx.linkIdentity(key, id));
        });
    }
}

// A captured encrypted body sent again gets the first answer and pays nothing more, on the server
// that saw it and on another one of the same database; a reused id with another body, a time out of
// the window and a body without the marks are refused.
TEST_P(Hardening, ReplayedBodiesPayOnce) {
    TestServer srv(GetParam(), [](auto& c) { c.credits.levelPassRefillMs = 0; });
    TestServer other(GetParam(), [&](auto& c) {
        c.db = srv.config().db;
        c.credits.levelPassRefillMs = 0;
    });
    TestPlayer pl(srv.port(), "wx-replay");
    pl.login();
    const int64_t perPass = srv.config().dataInt("rewardGoldNumOnPassLevel");
    HttpConn here(srv.port()), there(other.port());
    const std::string captured = encryptedBody(pl.coinBody(9, nullptr));
    const Reply first = here.post("/coin/coinInsert", captured, pl.sessionHeader());
    ASSERT_TRUE(ok(first));
    srv.shiftClock(20'000);
    other.shiftClock(20'000);
    for (HttpConn* c : {&here, &there, &here}) {
        const Reply again = c->post("/coin/coinInsert", captured, pl.sessionHeader());
        EXPECT_EQ(again.status, first.status);
        EXPECT_EQ(again.body, first.body);
    }
    EXPECT_EQ(srv.ledgerSum(pl.uid, "gold"), perPass);

    ojson body = pl.coinBody(9, nullptr);
    ASSERT_TRUE(ok(here.post("/coin/coinInsert", encryptedBody(body), pl.sessionHeader())));
    body["type"] = 8; // another body under the same id
    Reply r = here.post("/coin/coinInsert", encryptedBody(body), pl.sessionHeader());
    EXPECT_EQ(parse(r)["msg"], "request id already used");

    ojson old = pl.coinBody(9, nullptr);
    old["clientTime"] = serverNowMs() - srv.config().replayWindowMs - 60'000;
    ojson ahead = pl.coinBody(9, nullptr);
    ahead["clientTime"] = serverNowMs() + srv.config().replayWindowMs + 60'000;
    for (const ojson& b : {old, ahead})
        EXPECT_EQ(parse(here.post("/coin/coinInsert", encryptedBody(b), pl.sessionHeader()))["msg"],
                  "request time outside the window");
    ojson unmarked = pl.coinBody(9, nullptr);
    unmarked.erase("requestId");
    r = here.post("/coin/coinInsert", encryptedBody(unmarked), pl.sessionHeader());
    EXPECT_EQ(r.status, 400);
    EXPECT_NE(parse(r).value("msg", "").find("requestId"), std::string::npos);
    EXPECT_EQ(srv.ledgerSum(pl.uid, "gold"), 2 * perPass);

    // A withdrawal replayed pays out once.
    ASSERT_TRUE(ok(pl.addCoin(1, {{"index", 0}})));
    ojson w{
        {"uid", pl.uid},       {"wechatId", pl.wechatId}, {"appVersion", "1.0.0"},       {"sdkUID", "s"},
        {"sdkAndroidID", "d"}, {"channel", "test"},       {"isNatureChannel", true},     {"id", 1},
        {"type", 1},           {"game_version", "A"},     {"requestId", newRequestId()}, {"clientTime", serverNowMs()}};
    const std::string wd = encryptedBody(w);
    const Reply paid = here.post("/coin/exchange", wd, pl.sessionHeader());
    ASSERT_TRUE(ok(paid));
    EXPECT_EQ(there.post("/coin/exchange", wd, pl.sessionHeader()).body, paid.body);
    EXPECT_EQ(pl.login()["findNewWithDraw"].size(), 1u);
}

// Every text member of a request must be a text: a wrong type gets 400 naming it and changes nothing.
TEST_P(Hardening, MistypedTextsAreRefusedWithAClearAnswer) {
    TestServer srv(GetParam());
    TestPlayer pl(srv.port(), "wx-types");
    pl.login();
    ojson login{{"uid", ""},           {"wechatId", 12345},
                {"wechatName", "n"},   {"appVersion", "1"},
                {"sdkAndroidID", "d"}, {"sdkUID", "s"},
                {"channel", "c"},      {"isNatureChannel", true},
                {"iconUrl", ""},       {"authorization", devToken("wx-types-new")}};
    ojson nameAsList = login;
    nameAsList["wechatId"] = "wx-types-new";
    nameAsList["wechatName"] = ojson::array({"x"});
    ojson coin = pl.coinBody(9, nullptr);
    coin["channel"] = 7;
    ojson marks = pl.coinBody(9, nullptr);
    marks["requestId"] = 12345678;
    struct Case {
        const char* path;
        std::string body;
        const char* member;
    };
    const std::vector<Case> cases = {
        {"/login/logins", login.dump(), "wechatId"},
        {"/login/logins", nameAsList.dump(), "wechatName"},
        {"/gameData/saveGameData", R"({"uid":)" + pl.uid + R"(,"orderTotalCount":3})", "uid"},
        {"/coin/coinInsert", encryptedBody(coin), "channel"},
        {"/coin/coinInsert", encryptedBody(marks), "requestId"},
        {"/record/requestData", R"({"startVal":1,"endVal":20,"appVersion":1})", "appVersion"},
    };
    for (const auto& c : cases) {
        HttpConn conn(srv.port());
        Reply r = conn.post(c.path, c.body, pl.sessionHeader());
        EXPECT_EQ(r.status, 400) << c.member;
        EXPECT_NE(parse(r).value("msg", "").find(c.member), std::string::npos) << c.member << ": " << r.body;
    }
    TestPlayer fresh(srv.port(), "wx-types-new");
    EXPECT_EQ(fresh.login()["gameData"]["enterGameTimes"], 1); // the refused logins filed nobody
    EXPECT_EQ(srv.ledgerSum(pl.uid, "gold"), 0);
}

// Logins keep a few sessions per player, the newest; the ones pushed out and the expired ones end.
TEST_P(Hardening, SessionsPerPlayerStayBounded) {
    TestServer srv(GetParam(), [](auto& c) { c.maxSessionsPerPlayer = 3; });
    TestPlayer pl(srv.port(), "wx-sessions");
    std::vector<std::string> tokens;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(pl.login().is_object());
        tokens.push_back(pl.token);
    }
    int64_t live = -1;
    auto countLive = [&] {
        srv.app().store().runSync(
            [&](server::Tx& tx) { live = tx.countSessions(tx.loadPlayerByUid(pl.uid, false)->id); });
        return live;
    };
    EXPECT_EQ(countLive(), 3);
    HttpConn c(srv.port());
    auto credit = [&](const std::string& token) {
        return c.post("/coin/coinInsert", encryptedBody(pl.coinBody(9, nullptr)), {{"X-Session", token}}).status;
    };
    EXPECT_EQ(credit(tokens[0]), 401);
    EXPECT_EQ(credit(tokens[8]), 401);
    EXPECT_EQ(credit(tokens[9]), 200);
    EXPECT_EQ(credit(tokens[11]), 200);
    // Past their expiry, the next login leaves only its own.
    srv.shiftClock(srv.config().sessionTtlHours * 3600 * 1000);
    ASSERT_TRUE(pl.login().is_object());
    EXPECT_EQ(countLive(), 1);
}

TEST_P(Hardening, ExtrasExposeNothing) {
    TestServer srv(GetParam(), [](auto& c) { c.lampIconHosts = {"icons.example"}; });
    // The ticker passes on only https icons of the configured hosts.
    const std::vector<std::pair<std::string, std::string>> icons = {
        {"https://icons.example/a.png", "https://icons.example/a.png"},
        {"https://ICONS.example/b.png", "https://ICONS.example/b.png"},
        {"http://icons.example/c.png", ""},
        {"https://evil.example/d.png", ""},
        {"https://icons.example@evil.example/e.png", ""},
        {"https://icons.example.evil.example/f.png", ""},
        {"javascript:alert(1)", ""},
    };
    for (size_t i = 0; i < icons.size(); ++i) {
        TestPlayer pl(srv.port(), "wx-icon-" + std::to_string(i));
        pl.nickName = "玩家";
        pl.iconUrl = icons[i].first;
        pl.login();
        ASSERT_TRUE(ok(pl.addCoin(1, {{"index", 0}})));
        ASSERT_TRUE(ok(pl.withdraw(1, 1))) << i;
    }
    HttpConn c(srv.port());
    ojson lamp = parse(c.get("/coin/gameDataLamp"))["data"];
    ASSERT_EQ(lamp.size(), icons.size());
    for (size_t i = 0; i < icons.size(); ++i) // newest first
        EXPECT_EQ(lamp[icons.size() - 1 - i]["iconUrl"], icons[i].second) << icons[i].first;

    // /metrics only on its own listener; HEAD answers the header alone.
    EXPECT_EQ(c.get("/metrics").status, 404);
    HttpConn m(srv.app().metricsPort());
    EXPECT_EQ(m.get("/metrics").status, 200);
    EXPECT_EQ(m.get("/coin/gameDataLamp").status, 404);
    Reply head = c.request("HEAD", "/healthz");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(head.contentLength, "3");
    EXPECT_EQ(c.request("HEAD", "/coin/coinInsert").status, 405);
    const std::string raw =
        rawExchange(srv.port(), "HEAD /record/sureTime HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(raw.find("\r\n\r\n") + 4, raw.size()) << raw; // nothing after the header

    // A header that does not parse gets 400, then the connection closes.
    for (const std::string& bad : {std::string("GET /healthz HTTP/1.1\r\nHost: x\r\nX-A: a\0b\r\n\r\n", 44),
                                   std::string("GET /healthz HTTP/1.1\r\nHost x\r\n\r\n")})
        EXPECT_EQ(rawExchange(srv.port(), bad).rfind("HTTP/1.1 400", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Backends, Hardening, ::testing::Values("sqlite", "postgresql"));

// Settings that would let money move without a session, or put the metrics on the game's port, do not start.
TEST(Settings, SessionsAreRequiredOutsideDevelopment) {
    auto base = [] {
        server::ServerConfig c = server::loadConfig("");
        c.aesKey = kKey;
        c.identityVerifier = "dev";
        c.devIdentityKey = kIdentityKey;
        return c;
    };
    struct Case {
        const char* name;
        std::function<void(server::ServerConfig&)> tweak;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"the defaults", [](auto&) {}, true},
        {"no sessions", [](auto& c) { c.requireSession = false; }, false},
        {"no sessions in development",
         [](auto& c) {
             c.development = true;
             c.requireSession = false;
         },
         true},
        {"development on a public address",
         [](auto& c) {
             c.development = true;
             c.listen = "0.0.0.0:8080";
         },
         false},
        {"metrics on the game port", [](auto& c) { c.metricsListen = "0.0.0.0:8080"; }, false},
        {"no sessions kept", [](auto& c) { c.maxSessionsPerPlayer = 0; }, false},
        {"an icon host with a scheme", [](auto& c) { c.lampIconHosts = {"https://x"}; }, false},
    };
    for (const auto& c : cases) {
        server::ServerConfig cfg = base();
        c.tweak(cfg);
        if (c.starts) EXPECT_NO_THROW(server::validate(cfg)) << c.name;
        else EXPECT_THROW(server::validate(cfg), std::runtime_error) << c.name;
    }
    // The shipped development settings are the development ones.
    EXPECT_TRUE(server::loadConfig(sourceDir() + "/server/config/dev.json").development);
    EXPECT_FALSE(server::loadConfig(sourceDir() + "/server/config/popgrove-server.example.json").development);
}

TEST(Settings, ConnectionCapsStayBelowTheDescriptorLimit) {
    server::ServerConfig c = server::loadConfig("");
    for (long limit : {1024L, 20000L, 1L << 20}) {
        const auto caps = server::effectiveConnectionCaps(c, limit);
        EXPECT_LT(caps.total, limit - c.dbPoolSize) << limit;
        EXPECT_GT(caps.total, limit / 2) << limit;
        EXPECT_GT(caps.perAddress, 0) << limit;
        EXPECT_LE(caps.perAddress, caps.total / 4) << limit;
    }
    c.maxConnections = 300;
    c.maxConnectionsPerAddress = -1;
    EXPECT_EQ(server::effectiveConnectionCaps(c, 20000).total, 300);
    EXPECT_EQ(server::effectiveConnectionCaps(c, 20000).perAddress, 0);
}

} // namespace
