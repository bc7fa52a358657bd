/*
 * Takes a request from its path to a handler and on to its answer. Service::handle() picks the
 * handler and wraps the answer callback in measured(), so counting and timing happen wherever the
 * answer is finally given. Answers that depend on the config alone are built in the constructor
 * and sent as they are. lamp() and rating() hand a unit of work to the store and answer from its
 * done callback, so they return before the answer exists. MetricsHandler stands apart and shares
 * just the Metrics object and the answer helpers.
 */
#include "api/Service.h"

#include "protocol/Names.h"
#include "protocol/Paths.h"
#include "protocol/Records.h"
#include "storage/Text.h"

#include <spdlog/spdlog.h>

#include <cctype>

namespace popgrove::server {

std::string okBody(const ojson& data) {
    ojson j;
    j["success"] = true;
    j["data"] = data;
    // With the replace handler, invalid UTF-8 in a stored name becomes the replacement character;
    // the default handler would throw and lose the whole answer.
    return j.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

HttpResponse failure(int status) { return {status, R"({"success":false})"}; }

HttpResponse refusal(const std::string& why) {
    return {200, ojson{{"success", false}, {"msg", why}}.dump(-1, ' ', false, ojson::error_handler_t::replace)};
}

HttpResponse badRequest(const std::string& why) {
    return {400, ojson{{"success", false}, {"msg", why}}.dump(-1, ' ', false, ojson::error_handler_t::replace)};
}

// Returns the address unchanged, or "" when any check fails. The scheme is compared
// case-sensitively, the host without regard to case.
std::string publicIcon(const std::string& url, const std::vector<std::string>& hosts) {
    constexpr std::string_view scheme = "https://";
    if (url.size() > 512 || url.compare(0, scheme.size(), scheme) != 0 || !validText(url)) return {};
    // Some URL parsers read a backslash as a slash and would end the host elsewhere than the
    // search below does; quotes and angle brackets could break out of markup.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '\\' || c == '"' || c == '<' || c == '>') return {};
    // The host is everything up to the first /, ? or #, including a port or user part.
    // "Img.A:8443" becomes "img.a:8443" and matches only an entry that names the port; "img.a@b"
    // does not match "img.a".
    const size_t end = url.find_first_of("/?#", scheme.size());
    std::string host = url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& h : hosts) {
        std::string want = h;
        for (char& c : want) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (host == want) return url;
    }
    return {};
}

void MetricsHandler::handle(HttpRequest req, Respond respond) {
    // With no ? in the target, find() gives npos and substr() keeps it whole.
    const std::string path = req.target.substr(0, req.target.find('?'));
    const bool get = req.method == "GET" || req.method == "HEAD";
    if (path == "/metrics")
        return respond(get ? HttpResponse{200, metrics_.render(), "text/plain; version=0.0.4"} : failure(405));
    if (path == "/healthz") return respond({200, "ok\n", "text/plain"});
    respond(failure(404));
}

// cfg, store, verifier, clock and metrics are kept as references and must outlive the service.
Service::Service(const ServerConfig& cfg, Store& store, IdentityVerifier& verifier, const Clock& clock,
                 Metrics& metrics)
    : cfg_(cfg), store_(store), verifier_(verifier), clock_(clock), metrics_(metrics), levels_(cfg.levelDir) {
    // Built once, so later changes to the tiers or the list in cfg do not show in these answers.
    fixedConfig_ = okBody(protocol::Write(protocol::MoneyConfigAnswer{protocol::RedPackageConfigDataArray{cfg.redTiers},
                                                                      protocol::GoldConfigDataArray{cfg.goldTiers}}));
    fixedSham_ = okBody(protocol::WriteList(cfg.falseConfigs));
}

// Starts the clock now and records when the answer is handed over, so time spent waiting for
// storage is included. The returned callback counts a request on each call, so a handler must call
// it once.
Respond Service::measured(Endpoint e, Respond respond) {
    auto start = Clk::now();
    return [this, e, start, respond = std::move(respond)](HttpResponse r) {
        metrics_.request(e, r.status, std::chrono::duration<double>(Clk::now() - start).count());
        respond(std::move(r));
    };
}

void Service::handle(HttpRequest req, Respond respond) {
    std::string path = req.target.substr(0, req.target.find('?'));
    const bool get = req.method == "GET" || req.method == "HEAD"; // the listener leaves out HEAD's body
    const bool post = req.method == "POST";
    if (path == "/healthz") {
        measured(Endpoint::Health, std::move(respond))({200, "ok\n", "text/plain"});
        return;
    }
    // Compared with the full path, before the prefix is taken off, so the rating path does not
    // depend on the configured prefix.
    if (path == protocol::paths::kRating) {
        auto r = measured(Endpoint::Rating, std::move(respond));
        if (!post) return r(failure(405));
        return rating(req, std::move(r));
    }
    const std::string& prefix = cfg_.pathPrefix;
    // A path shorter than the prefix compares unequal and gets the 404 as well.
    if (path.compare(0, prefix.size(), prefix) != 0) {
        measured(Endpoint::Other, std::move(respond))(failure(404));
        return;
    }
    // The routes are written without the prefix: under a prefix of "/g", "/g/a" is looked up as
    // "/a".
    path.erase(0, prefix.size());

    struct Route {
        std::string_view path;
        Endpoint ep;
        bool post;
    };
    static const Route routes[] = {
        {protocol::paths::kLogin, Endpoint::Login, true},
        {protocol::paths::kSaveData, Endpoint::Save, true},
        {protocol::paths::kConfig, Endpoint::Config, false},
        {protocol::paths::kSham, Endpoint::Sham, false},
        {protocol::paths::kAddCoin, Endpoint::AddCoin, true},
        {protocol::paths::kWithdrawal, Endpoint::Withdrawal, true},
        {protocol::paths::kLamp, Endpoint::Lamp, false},
        {protocol::paths::kServerTime, Endpoint::Time, false},
        {protocol::paths::kRequestLvl, Endpoint::Level, true},
        {protocol::paths::kAdReward, Endpoint::Reward, false},
    };
    for (const auto& route : routes) {
        // The match is exact, so a trailing slash ends in the 404 below.
        if (path != route.path) continue;
        auto r = measured(route.ep, std::move(respond));
        // r is already tied to the route, so a wrong method is counted under that endpoint and not
        // under Other.
        if ((route.post && !post) || (!route.post && !get)) return r(failure(405));
        try {
            switch (route.ep) {
            case Endpoint::Login: return login(req, std::move(r));
            case Endpoint::Save: return save(req, std::move(r));
            case Endpoint::Config: return moneyConfig(std::move(r));
            case Endpoint::Sham: return sham(std::move(r));
            case Endpoint::AddCoin: return addCoin(req, std::move(r));
            case Endpoint::Withdrawal: return withdraw(req, std::move(r));
            case Endpoint::Lamp: return lamp(std::move(r));
            case Endpoint::Time: return serverTime(std::move(r));
            case Endpoint::Level: return level(req, std::move(r));
            case Endpoint::Reward: return rewardCallback(req, std::move(r));
            default: break;
            }
        } catch (const std::exception& e) {
            // Only reached before the work was queued: the respond callback has not been used yet.
            spdlog::error("[api] {}: {}", route.path, e.what());
            return r(failure(500));
        }
    }
    measured(Endpoint::Other, std::move(respond))(failure(404));
}

void Service::moneyConfig(Respond respond) { respond({200, fixedConfig_}); }

void Service::sham(Respond respond) { respond({200, fixedSham_}); }

void Service::serverTime(Respond respond) { respond({200, okBody(ojson{{"time", clock_.nowMs()}})}); }

// Serves the recent withdrawals from a text kept for 5 seconds: one stored at 10,000 ms is used up
// to 14,999 and read anew at 15,000.
void Service::lamp(Respond respond) {
    const int64_t now = clock_.nowMs();
    {
        // The lock covers the cached text alone and is released before submit(), because the done
        // callback takes the same mutex.
        std::lock_guard lock(lampMu_);
        if (!lampCache_.empty() && now - lampAt_ < 5000) return respond({200, lampCache_});
    }
    auto text = std::make_shared<std::string>();
    store_.submit(
        [this, text](Tx& tx) {
            std::vector<protocol::Record> list;
            for (const auto& w : tx.recentWithdrawals(cfg_.lampCount))
                list.push_back({protocol::SimpleName(w.wechatName), std::stod(w.price), std::to_string(w.createdAt),
                                w.type, publicIcon(w.iconUrl, cfg_.lampIconHosts)});
            *text = okBody(protocol::WriteList(list));
        },
        [this, text, now, respond = std::move(respond)](bool ok) {
            // A failed read leaves the cached text and its time as they were, so the next request
            // after expiry tries again.
            if (!ok) return respond(failure(500));
            {
                // The time stored is that of the request, taken before the read, so the text's age
                // includes the read itself.
                std::lock_guard lock(lampMu_);
                lampCache_ = *text;
                lampAt_ = now;
            }
            respond({200, *text});
        });
}

void Service::level(const HttpRequest& req, Respond respond) {
    // With exceptions turned off, a body that is not JSON comes back as a discarded value, which
    // the next check turns into a 400.
    ojson j = ojson::parse(req.body, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("startVal") || !j.contains("endVal") ||
        !j["startVal"].is_number_integer() || !j["endVal"].is_number_integer())
        return respond(failure(400));
    // A missing appVersion passes; one of another type gets a 400 that names the field.
    if (j.contains("appVersion") && !j["appVersion"].is_string())
        return respond(badRequest("appVersion must be a text"));
    auto block = levels_.block(j["startVal"].get<int64_t>(), j["endVal"].get<int64_t>());
    if (!block) return respond(failure(404));
    const std::string& data = **block;
    // The block's text goes in as it stands, without being parsed again, so it has to be valid
    // JSON by itself.
    respond({200, std::string(R"({"success":true,"data":)") + data + "}"});
}

void Service::rating(const HttpRequest& req, Respond respond) {
    ojson j = ojson::parse(req.body, nullptr, false);
    // Gives nullopt for a member that is missing, not a text or longer than max bytes. An empty
    // text passes.
    auto str = [&](const char* k, size_t max) -> std::optional<std::string> {
        auto it = j.find(k);
        if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().size() > max) return std::nullopt;
        return it->get<std::string>();
    };
    if (j.is_discarded() || !j.is_object()) return respond(failure(400));
    auto pkg = str("pkg", 200), platform = str("platform", 32), version = str("version", 64), msg = str("msg", 2000);
    auto score = j.find("score");
    if (!pkg || !platform || !version || !msg || score == j.end() || !score->is_number_integer() ||
        score->get<int64_t>() < 0 || score->get<int64_t>() > 100)
        return respond(failure(400));
    // Narrowed only after the range check on the 64-bit value: 4294967301 is refused there, while
    // reading it as int first would have made it 5.
    int s = score->get<int>();
    int64_t now = clock_.nowMs();
    // Captures by copy, since j and the other locals are gone when the work runs later; now is the
    // time of the request, not of the insert.
    store_.submit([=](Tx& tx) { tx.insertRating(*pkg, *platform, *version, s, *msg, now); },
                  [respond = std::move(respond)](bool ok) {
                      respond(ok ? HttpResponse{200, R"({"success":true})"} : failure(500));
                  });
}

} // namespace popgrove::server
