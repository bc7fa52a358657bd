#pragma once
// Test harness of the game server: a throwaway PostgreSQL cluster (the ctest fixture's, shared by
// every case; else started on first use and stopped at the end of the program), an in-process
// server on a free loopback port over either backend, and a player that speaks the client's
// messages (with the client's own AES library).

#include "app/ServerApp.h"
#include "server/TestHttp.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace popgrove::test {

using ojson = nlohmann::ordered_json;
inline constexpr const char* kKey = "e4c07b19f25ad863b1e0f74c29d5a6b8";
inline constexpr const char* kIdentityKey = "test-identity-key-0001";
inline constexpr const char* kRewardSecret = "test-reward-secret-0001";

// Fails the calling test (loudly) when PostgreSQL cannot be started.
class PgCluster {
public:
    static PgCluster& instance();
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // A fresh empty database; returns its URL.
    std::string createDatabase();
    void stop();

private:
    PgCluster();
    bool ok_ = false;
    std::string error_;
    std::string dir_;
    std::string bin_;
    uint16_t port_ = 0;
    std::string base_;    // URL of the cluster, up to the database name
    bool shared_ = false; // the ctest fixture's: not ours to stop
    int next_ = 0;
};

std::string makeTempDir(const std::string& tag);
std::string sourceDir();
std::string serverBinary();

// Settings for a test server over `backend` ("sqlite" or "postgresql") in the folder `dir`: the dev
// identity verifier with kIdentityKey, no reward-callback secret (tests that want one set it).
server::ServerConfig testConfig(const std::string& backend, const std::string& dir);

class TestServer {
public:
    explicit TestServer(const std::string& backend, const std::function<void(server::ServerConfig&)>& tweak = {});
    ~TestServer();
    uint16_t port() const { return port_; }
    server::ServerApp& app() { return *app_; }
    const server::ServerConfig& config() const { return cfg_; }
    void shiftClock(int64_t ms) { app_->clock().shift(ms); }
    // Sum of ledger amounts of one currency for a player.
    int64_t ledgerSum(const std::string& uid, const std::string& currency);

private:
    std::string dir_;
    server::ServerConfig cfg_;
    std::unique_ptr<server::ServerApp> app_;
    uint16_t port_ = 0;
};

std::string encryptedBody(const ojson& body, const std::string& key = kKey);
// What the client stamps an encrypted body with: a fresh request id, and the server's time (the
// latest in-process test server's clock, else the wall clock).
std::string newRequestId();
int64_t serverNowMs();

// A desktop-host identity token for this union id, signed with `key`.
std::string devToken(const std::string& unionId, const std::string& key = kIdentityKey);
std::string devToken(const std::string& unionId, const std::string& nickName, const std::string& iconUrl,
                     const std::string& key = kIdentityKey);

// The advert network's callback target for one video, signed with `secret` (time: the server's now
// unless given).
std::string rewardTarget(const std::string& uid, const std::string& transId, int64_t timeMs,
                         const std::string& secret = kRewardSecret, const std::string& placement = "20006");

class TestPlayer {
public:
    // Logs in with a dev token for `wechatId` as its union id.
    TestPlayer(uint16_t port, std::string wechatId, std::string prefix = "");
    ojson login(); // returns the answer's data (null on failure)
    Reply addCoin(int type, const ojson& json = nullptr);
    Reply withdraw(int type, int id);
    Reply save(ojson body);
    ojson coinBody(int type, const ojson& json) const;
    std::map<std::string, std::string> sessionHeader() const { return {{"X-Session", token}}; }

    HttpConn conn;
    std::string wechatId, uid, token, prefix;
    std::string nickName, iconUrl; // the identity token's, when set (else made from wechatId)
    std::string appVersion = "1.0.0";  // what the login says the client is
};

// Parsed answer body (null when not JSON).
ojson parse(const Reply& r);
// An HTTP 200 whose body says success.
inline bool ok(const Reply& r) { return r.status == 200 && parse(r).value("success", false); }
// The answer's "data" record.
inline ojson data(const Reply& r) { return parse(r)["data"]; }

inline constexpr int64_t kMinute = 60'000;
inline constexpr int64_t kDay = 86'400'000;

} // namespace popgrove::test
