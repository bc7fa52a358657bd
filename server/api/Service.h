#pragma once
// The game server's messages: routes the nine paths and the advert network's reward callback (under
// the configured prefix), the rating path and /healthz to their handlers; /metrics is MetricsHandler's,
// on its own listener. Handlers parse and check the request on the HTTP thread (HEAD is served as GET),
// then run the money rules in one storage transaction and answer after the commit. Depends on config/,
// economy/, storage/, api/Identity, api/Levels, api/Metrics; HTTP only through the HttpHandler interface.

#include "api/Identity.h"
#include "api/Levels.h"
#include "api/Metrics.h"
#include "api/SessionCache.h"
#include "config/ServerConfig.h"
#include "economy/Clock.h"
#include "economy/Rules.h"
#include "http/HttpServer.h"
#include "storage/Store.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace popgrove::server {

class Service final : public HttpHandler {
public:
    Service(const ServerConfig& cfg, Store& store, IdentityVerifier& verifier, const Clock& clock, Metrics& metrics);

    void handle(HttpRequest req, Respond respond) override;

private:
    using Clk = std::chrono::steady_clock;
    // Wraps respond with the endpoint's metrics.
    Respond measured(Endpoint e, Respond respond);

    void login(const HttpRequest& req, Respond respond);
    void save(const HttpRequest& req, Respond respond);
    void addCoin(const HttpRequest& req, Respond respond);
    void withdraw(const HttpRequest& req, Respond respond);
    void moneyConfig(Respond respond);
    void sham(Respond respond);
    void lamp(Respond respond);
    void serverTime(Respond respond);
    void level(const HttpRequest& req, Respond respond);
    void rating(const HttpRequest& req, Respond respond);
    void rewardCallback(const HttpRequest& req, Respond respond);

    // Who a request acts for, settled on the HTTP thread: the session token's hash and, when the
    // session cache knows it, its player; the uid the body names.
    struct Acting {
        std::string sessionHash; // empty: no session sent
        std::optional<int64_t> playerId;
        std::string uid;
    };
    Acting acting(const HttpRequest& req, std::string uid);
    // A session found in storage (not in the cache) by a unit of work; remembered after the commit.
    struct SeenSession {
        std::string hash;
        SessionRow row;
    };

    // Decrypts and parses an encrypted body; nullopt (and the bad-body count) when it fails.
    std::optional<ojson> decryptBody(const std::string& body, std::string* plain);
    // An encrypted body's replay marks: its request id and the hash of its text.
    struct Marks {
        std::string requestId;
        std::string bodyHash;
    };
    // Checks the marks of a decrypted body; the answer to give instead when they do not pass.
    std::optional<HttpResponse> checkMarks(const ojson& body, const std::string& plain, Marks* marks);
    // A request id the player already used: fills the answer (the first one's, or a refusal for
    // another body under the same id) and returns true.
    struct Outcome;
    // `first` is the answer kept under the id (actingPlayer reads it with the player).
    bool replayed(const std::optional<RequestRow>& first, const Marks& m, Outcome& out);
    // Keeps the answer under the request id, in the request's transaction.
    void keepAnswer(Tx& tx, const PlayerContext& p, const Marks& m, const Outcome& out);
    // Expired sessions and answered requests go, at most once an hour, in a unit of their own.
    void housekeeping();
    // Loads and locks the player the request acts for: by session when required, else by uid.
    // Returns nullopt (the answer already chosen in *status) when the request may not act. With marks,
    // reads in the same statement the answer kept under their request id into *kept.
    std::optional<PlayerContext> actingPlayer(Tx& tx, const Acting& who, int* status, std::optional<SeenSession>* seen,
                                              const Marks* marks = nullptr, std::optional<RequestRow>* kept = nullptr);
    void remember(const std::optional<SeenSession>& seen);
    // A player row as the rules see it at `now`: counters parsed and rolled to the day in force.
    PlayerContext contextOf(PlayerRow row, int64_t now) const;
    void store(Tx& tx, PlayerContext& p);
    // The done callback of a message's unit of work: answers, and runs its onCommit step once committed.
    Store::Done finish(std::shared_ptr<Outcome> out, Respond respond);

    const ServerConfig& cfg_;
    Store& store_;
    IdentityVerifier& verifier_;
    const Clock& clock_;
    Metrics& metrics_;
    LevelLibrary levels_;
    SessionCache sessions_;
    std::string fixedConfig_; // answers that only the config decides, built once
    std::string fixedSham_;

    std::atomic<int64_t> lastHousekeeping_{0};

    std::mutex lampMu_;
    std::string lampCache_;
    int64_t lampAt_ = 0;
};

// /metrics (and /healthz) on the metrics listener; nothing else.
class MetricsHandler final : public HttpHandler {
public:
    explicit MetricsHandler(Metrics& m) : metrics_(m) {}
    void handle(HttpRequest req, Respond respond) override;

private:
    Metrics& metrics_;
};

// The ticker's icon address: kept only when it is https on one of `hosts`, else "".
std::string publicIcon(const std::string& url, const std::vector<std::string>& hosts);

// {"success":true,"data":...}
std::string okBody(const ojson& data);
HttpResponse failure(int status);
// Refused by the rules: HTTP 200, success false and a short reason.
HttpResponse refusal(const std::string& why);
// A malformed request: HTTP 400, success false and what is wrong with it.
HttpResponse badRequest(const std::string& why);

} // namespace popgrove::server
