/*
 * Sets up the servers and databases the tests run against and sends them the client's messages.
 * testConfig builds the settings, taking a fresh database from PgCluster for PostgreSQL;
 * TestServer lets a test adjust them, starts a ServerApp in this process and publishes its clock;
 * TestPlayer logs in, then reuses the uid and token it was given. The published clock is shared
 * state: request bodies are stamped from it, so shifting a server's clock moves the players too. A
 * cluster started here is stopped by the gtest environment after the last test.
 */
#include "protocol/Paths.h"
#include "server/Harness.h"

#include "api/Hmac.h"
#include "engine/crypto/AES.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

namespace fs = std::filesystem;

namespace popgrove::test {
namespace {

// The result is the raw status of std::system, so callers only compare it with 0, which means the
// command ran and succeeded.
int run(const std::string& cmd) { return std::system(cmd.c_str()); }

class PgEnvironment : public ::testing::Environment {
public:
    void TearDown() override { PgCluster::instance().stop(); }
};

// Registered during static initialization, before main runs the tests. gtest takes ownership of
// the object, so nothing here deletes it.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PgEnvironment);

} // namespace

std::string makeTempDir(const std::string& tag) {
    std::string tmpl = (fs::temp_directory_path() / ("popgrove-" + tag + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, which is why it gets the string's own writable
    // buffer and tmpl is the finished path afterwards.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

std::string sourceDir() {
    // The environment variable wins over the path compiled in, so a moved source tree can be
    // tested without rebuilding.
    const char* s = std::getenv("POPGROVE_SOURCE_DIR");
    return s ? s : POPGROVE_TEST_SOURCE_DIR;
}

std::string serverBinary() {
    const char* b = std::getenv("POPGROVE_BINARY_DIR");
    return std::string(b ? b : POPGROVE_TEST_BINARY_DIR) + "/server/popgrove-server";
}

PgCluster& PgCluster::instance() {
    static PgCluster c;
    return c;
}

// The cluster of the ctest fixture (pg-cluster.sh), when there is one and it answers.
static std::optional<std::string> sharedCluster() {
    // The first line of the state file is a cluster URL up to the database name, so a database
    // name can be appended directly. A missing file or an empty first line means there is no
    // shared cluster.
    std::ifstream in(POPGROVE_TEST_PG_STATE);
    std::string base;
    if (!in || !std::getline(in, base) || base.empty()) return std::nullopt;
    PGconn* c = PQconnectdb((base + "postgres").c_str());
    const bool up = PQstatus(c) == CONNECTION_OK;
    // libpq wants PQfinish even for a connection that failed, so it comes before the early return.
    PQfinish(c);
    if (!up) return std::nullopt;
    return base;
}

// Failures are recorded in error_ instead of thrown, and ok_ turns true only when a cluster is
// usable. The singleton is built once, so a failed start is not tried again: each later
// createDatabase throws the same message.
PgCluster::PgCluster() {
    if (auto base = sharedCluster()) {
        base_ = *base;
        shared_ = true;
        ok_ = true;
        return;
    }
    // Newest first; the first folder holding both initdb and pg_ctl is taken.
    for (const char* v : {"17", "16", "15", "14", "13"}) {
        std::string b = std::string("/usr/lib/postgresql/") + v + "/bin";
        if (fs::exists(b + "/initdb") && fs::exists(b + "/pg_ctl")) {
            bin_ = b;
            break;
        }
    }
    if (bin_.empty()) {
        error_ =
            "PostgreSQL server binaries not found under /usr/lib/postgresql/*/bin (install the postgresql package)";
        return;
    }
    dir_ = makeTempDir("pg");
    // initdb and the PostgreSQL server refuse to run as root, so as root the commands go through
    // runuser and the temporary folder is handed to the postgres user, who must create the data
    // folder in it.
    const bool root = ::geteuid() == 0;
    std::string as;
    if (root) {
        passwd* pw = ::getpwnam("postgres");
        if (!pw) {
            error_ = "running as root but there is no postgres user to run initdb";
            return;
        }
        if (::chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            error_ = "cannot chown " + dir_;
            return;
        }
        as = "runuser -u postgres -- ";
    }
    port_ = freePort();
    // The log sits beside the data folder, not in it, because initdb rejects a data folder that
    // already has files. Trust authentication is what lets the URL below go without a password.
    if (run(as + bin_ + "/initdb -D " + dir_ + "/data -U postgres -A trust -E UTF8 >" + dir_ + "/initdb.log 2>&1") !=
        0) {
        error_ = "initdb failed, see " + dir_ + "/initdb.log";
        return;
    }
    // The socket goes into our own folder with -k, as the default socket folder may not be
    // writable for this user.
    std::string opts = "-p " + std::to_string(port_) + " -k " + dir_ + " -c listen_addresses=127.0.0.1";
    // With -w, pg_ctl returns once the server accepts connections, so base_ can be used right
    // after.
    if (run(as + bin_ + "/pg_ctl -D " + dir_ + "/data -o \"" + opts + "\" -l " + dir_ +
            "/server.log -w start >/dev/null 2>&1") != 0) {
        error_ = "pg_ctl start failed, see " + dir_ + "/server.log";
        return;
    }
    base_ = "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/";
    ok_ = true;
}

std::string PgCluster::createDatabase() {
    if (!ok_) throw std::runtime_error(error_);
    const std::string& base = base_;
    // The process id keeps names apart when several test programs share one cluster, and the
    // counter keeps them apart within one: process 4242 makes t4242_0, then t4242_1.
    std::string name = "t" + std::to_string(::getpid()) + "_" + std::to_string(next_++);
    PGconn* c = PQconnectdb((base + "postgres").c_str());
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    bool fine = PQresultStatus(r) == PGRES_COMMAND_OK;
    // Copied before PQfinish, because the message belongs to the connection and dies with it.
    std::string err = PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    if (!fine) throw std::runtime_error("CREATE DATABASE failed: " + err);
    return base + name;
}

void PgCluster::stop() {
    // A shared cluster is left running. A second call also ends here, since ok_ is cleared below.
    if (!ok_ || shared_) return;
    std::string as = ::geteuid() == 0 ? "runuser -u postgres -- " : "";
    // Immediate mode skips the orderly shutdown, which costs nothing as the data is deleted next;
    // -w waits so that the files are not removed under a running server.
    run(as + bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1");
    std::error_code ec;
    fs::remove_all(dir_, ec);
    ok_ = false;
}

server::ServerConfig testConfig(const std::string& backend, const std::string& dir) {
    server::ServerConfig c = server::loadConfig("");
    c.aesKey = kKey;
    c.identityVerifier = "dev";
    c.devIdentityKey = kIdentityKey;
    // Port 0 lets the system pick a free port; TestServer learns the real one from start().
    c.listen = "127.0.0.1:0";
    c.metricsListen = "127.0.0.1:0";
    c.threads = 4;
    c.dataDir = dir;
    c.levelDir = sourceDir() + "/tests/server/fixtures/levels";
    if (backend == "postgresql") {
        auto& pg = PgCluster::instance();
        // Thrown rather than skipped, so a machine without PostgreSQL fails these tests visibly.
        if (!pg.ok()) throw std::runtime_error("PostgreSQL tests cannot run: " + pg.error());
        c.db = pg.createDatabase();
        c.dbPoolSize = 8;
    } else {
        c.db = "sqlite:" + dir + "/popgrove.sqlite3";
    }
    return c;
}

namespace {

// The clock the test players stamp their encrypted bodies with: the latest in-process server's,
// which tests shift, else the wall clock (a server process).
std::atomic<const server::Clock*> gServerClock{nullptr};

} // namespace

int64_t serverNowMs() {
    if (const server::Clock* c = gServerClock.load()) return c->nowMs();
    return server::SystemClock().nowMs();
}

std::string newRequestId() {
    static std::atomic<uint64_t> n{0};
    // The counter separates ids within this process, while the process id and the random part
    // separate them from those of other runs on the same database.
    return "t" + std::to_string(::getpid()) + "-" + std::to_string(n++) + "-" + std::to_string(std::random_device{}());
}

TestServer::TestServer(const std::string& backend, const std::function<void(server::ServerConfig&)>& tweak) {
    dir_ = makeTempDir("srv");
    cfg_ = testConfig(backend, dir_);
    // The tweak has to come before ServerApp is built from cfg_; config() later returns the
    // tweaked settings.
    if (tweak) tweak(cfg_);
    app_ = std::make_unique<server::ServerApp>(cfg_);
    port_ = app_->start();
    gServerClock = &app_->clock();
}

TestServer::~TestServer() {
    const server::Clock* mine = &app_->clock();
    // Clears the shared pointer only if it still names this server's clock, so destroying an older
    // server leaves a newer one's clock in place. It must precede app_.reset(), after which the
    // pointer would dangle.
    gServerClock.compare_exchange_strong(mine, nullptr);
    app_->stop();
    app_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

int64_t TestServer::ledgerSum(const std::string& uid, const std::string& currency) {
    int64_t sum = -1;
    app_->store().runSync([&](server::Tx& tx) {
        auto p = tx.loadPlayerByUid(uid, false);
        // An unknown player gives -1, which tells it apart from a player whose ledger sums to 0.
        sum = p ? tx.ledgerSum(p->id, currency) : -1;
    });
    return sum;
}

std::string devToken(const std::string& unionId, const std::string& key) {
    return devToken(unionId, "测试" + unionId, "http://icons.invalid/" + unionId + ".png", key);
}

std::string devToken(const std::string& unionId, const std::string& nickName, const std::string& iconUrl,
                     const std::string& key) {
    // The fixed issuedAt and the ordered members make the signed payload identical for the same
    // arguments.
    return server::signDevToken(key, ojson{{"unionId", unionId},
                                           {"openId", "open-" + unionId},
                                           {"nickName", nickName},
                                           {"iconUrl", iconUrl},
                                           {"issuedAt", 1'700'000'000'000}});
}

std::string rewardTarget(const std::string& uid, const std::string& transId, int64_t timeMs, const std::string& secret,
                         const std::string& placement) {
    const std::string t = std::to_string(timeMs);
    // The signature covers the values joined by bars, so uid 7, transId v1 and time 1000 sign
    // "7|20006|v1|1000" with the default placement. The same text t is signed and sent. Values
    // enter the query unescaped, so pass ones without reserved characters.
    const std::string sign = server::hmacSha256Hex(secret, uid + "|" + placement + "|" + transId + "|" + t);
    return std::string(protocol::paths::kAdReward) + "?uid=" + uid + "&placement=" + placement + "&transId=" + transId +
           "&time=" + t + "&sign=" + sign;
}

std::string encryptedBody(const ojson& body, const std::string& key) { return *AES::AesEncrypt(body.dump(), key); }

TestPlayer::TestPlayer(uint16_t port, std::string id, std::string pre)
    : conn(port), wechatId(std::move(id)), prefix(std::move(pre)) {}

ojson TestPlayer::login() {
    ojson req;
    // Empty on the first login; later logins send the uid the server gave.
    req["uid"] = uid;
    req["wechatId"] = wechatId;
    req["wechatName"] = "测试" + wechatId;
    req["appVersion"] = appVersion;
    req["sdkAndroidID"] = "dev-" + wechatId;
    req["sdkUID"] = "sdk-" + wechatId;
    req["channel"] = "test";
    req["isNatureChannel"] = true;
    req["iconUrl"] = "http://icons.invalid/" + wechatId + ".png";
    req["authorization"] =
        nickName.empty() && iconUrl.empty() ? devToken(wechatId) : devToken(wechatId, nickName, iconUrl);
    auto r = conn.post(prefix + "/login/logins", req.dump());
    auto j = parse(r);
    // The object check comes before value(), which throws on other JSON types. On failure uid and
    // token keep their earlier values.
    if (r.status != 200 || !j.is_object() || j.value("success", false) != true) return nullptr;
    uid = j["data"]["uid"].get<std::string>();
    token = j["data"]["token"].get<std::string>();
    return j["data"];
}

ojson TestPlayer::coinBody(int type, const ojson& json) const {
    ojson b;
    b["uid"] = uid;
    b["wechatId"] = wechatId;
    b["appVersion"] = "1.0.0";
    b["sdkUID"] = "sdk-" + wechatId;
    b["sdkAndroidID"] = "dev-" + wechatId;
    b["channel"] = "test";
    b["isNatureChannel"] = true;
    b["type"] = type;
    // Left out when null, for kinds that take no parameters, as in addCoin(8).
    if (!json.is_null()) b["json"] = json;
    // A new id per body makes two calls two separate requests, not a repeat of one.
    b["requestId"] = newRequestId();
    b["clientTime"] = serverNowMs();
    return b;
}

Reply TestPlayer::addCoin(int type, const ojson& json) {
    return conn.post(prefix + "/coin/coinInsert", encryptedBody(coinBody(type, json)), sessionHeader());
}

Reply TestPlayer::withdraw(int type, int id) {
    ojson b;
    b["uid"] = uid;
    b["wechatId"] = wechatId;
    b["appVersion"] = "1.0.0";
    b["sdkUID"] = "sdk-" + wechatId;
    b["sdkAndroidID"] = "dev-" + wechatId;
    b["channel"] = "test";
    b["isNatureChannel"] = true;
    b["id"] = id;
    // The tests pass 0 for the gold tiers and 1 for the coupon tiers.
    b["type"] = type;
    b["game_version"] = "A";
    b["requestId"] = newRequestId();
    b["clientTime"] = serverNowMs();
    return conn.post(prefix + "/coin/exchange", encryptedBody(b), sessionHeader());
}

Reply TestPlayer::save(ojson body) {
    // Overwrites any uid or appVersion the caller put in. Unlike the coin calls, this body goes
    // out as plain JSON.
    body["uid"] = uid;
    body["appVersion"] = "1.0.0";
    return conn.post(prefix + "/gameData/saveGameData", body.dump(), sessionHeader());
}

ojson parse(const Reply& r) {
    // With exceptions off, bad JSON comes back as a discarded value, which is turned into plain
    // null.
    ojson j = ojson::parse(r.body, nullptr, false);
    return j.is_discarded() ? ojson() : j;
}

} // namespace popgrove::test
