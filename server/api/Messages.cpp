// Login, save, add-coin and withdrawal: the messages that touch a player's record and money.
#include "api/Service.h"
#include "engine/crypto/AES.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include <random>

namespace popgrove::server {
namespace {

std::mt19937_64& rng() {
    thread_local std::mt19937_64 g{std::random_device{}()};
    return g;
}

std::string hex(const unsigned char* p, size_t n) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s.push_back(d[p[i] >> 4]);
        s.push_back(d[p[i] & 15]);
    }
    return s;
}

std::string newToken() {
    unsigned char b[32];
    if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("no randomness for a session token");
    return hex(b, sizeof b);
}

// Sessions are kept as hashes: a leaked table gives no usable token.
std::string tokenHash(const std::string& token) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(token.data(), token.size(), md, &n, EVP_sha256(), nullptr);
    return hex(md, n);
}

std::string textOf(const ojson& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ojson recordJson(const WithdrawalRow& w) {
    return ojson{{"typeId", w.tierId}, {"type", w.type}, {"price", w.price}, {"createAt", w.createdAt}};
}

// Shared state of one request between its HTTP thread and its storage work.
struct Outcome {
    int status = 200;
    std::string body;
    std::function<void()> onCommit;  // metrics, run only when the work committed
};

}  // namespace

void Service::addUpdateFields(ojson& d) const {
    d["canWithdrawal"] = cfg_.canWithdrawal;
    d["isUpdate"] = cfg_.isUpdate;
    d["updateUrl"] = cfg_.updateUrl;
    d["updateDesc"] = cfg_.updateDesc;
}

std::optional<ojson> Service::decryptBody(const std::string& body) {
    auto plain = AES::AesDecrypt(body, cfg_.aesKey);
    if (!plain) {
        metrics_.badBody();
        return std::nullopt;
    }
    ojson j = ojson::parse(*plain, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("uid") || !j["uid"].is_string()) {
        metrics_.badBody();
        return std::nullopt;
    }
    return j;
}

std::optional<PlayerContext> Service::actingPlayer(Tx& tx, const std::string& session, const std::string& uid,
                                                   int* status) {
    const int64_t now = clock_.nowMs();
    std::optional<PlayerRow> row;
    if (cfg_.requireSession) {
        auto pid = session.empty() ? std::nullopt : tx.sessionPlayer(tokenHash(session), now);
        if (!pid) {
            *status = 401;
            return std::nullopt;
        }
        row = tx.loadPlayer(*pid, true);
        if (!row || (!uid.empty() && row->uid != uid)) {
            *status = 401;
            return std::nullopt;
        }
    } else {
        row = tx.loadPlayerByUid(uid, true);
        if (!row) {
            *status = 401;
            return std::nullopt;
        }
    }
    PlayerContext p;
    p.row = std::move(*row);
    p.counters = parseCounters(p.row.counters);
    p.client = parseClientData(p.row.clientData);
    p.now = now;
    p.today = dayOf(now, cfg_.utcOffsetMinutes);
    p.counters.rollTo(p.today);
    return p;
}

void Service::store(Tx& tx, PlayerContext& p) {
    p.row.counters = dumpCounters(p.counters);
    p.row.clientData = p.client.dump();
    tx.updatePlayer(p.row, p.now);
}

ojson Service::withdrawalList(Tx& tx, int64_t playerId) {
    ojson list = ojson::array();
    for (const auto& w : tx.playerWithdrawals(playerId)) list.push_back(recordJson(w));
    return list;
}

void Service::login(const HttpRequest& req, Respond respond) {
    ojson j = ojson::parse(req.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return respond(failure(400));
    auto identity = verifier_.verify(j);
    if (!identity) return respond(failure(401));
    auto out = std::make_shared<Outcome>();
    store_.submit(
        [this, out, id = *identity](Tx& tx) {
            const int64_t now = clock_.nowMs();
            const int64_t today = dayOf(now, cfg_.utcOffsetMinutes);
            auto pid = tx.findIdentity(id.key);
            if (!pid) {
                PlayerRow fresh;
                fresh.wechatName = id.nickName;
                fresh.iconUrl = id.iconUrl;
                Counters c;
                c.day = today;
                fresh.counters = dumpCounters(c);
                fresh.clientData = defaultClientData().dump();
                fresh.createdAt = now;
                tx.createPlayer(fresh);
                // Another process filed the same identity first: run again and find it.
                if (!tx.linkIdentity(id.key, fresh.id)) throw StorageError("identity raced", "23505");
                pid = fresh.id;
                spdlog::info("[login] new player {}", fresh.uid);
            }
            auto row = tx.loadPlayer(*pid, true);
            if (!row) throw StorageError("identity without a player");
            PlayerContext p;
            p.row = std::move(*row);
            p.counters = parseCounters(p.row.counters);
            p.client = parseClientData(p.row.clientData);
            p.now = now;
            p.today = today;
            p.counters.rollTo(today);
            ++p.counters.enterGameTimes;
            if (!id.nickName.empty()) p.row.wechatName = id.nickName;
            if (!id.iconUrl.empty()) p.row.iconUrl = id.iconUrl;
            store(tx, p);

            std::string token = newToken();
            tx.purgeSessions(p.row.id, now);
            tx.putSession(tokenHash(token), p.row.id, now + cfg_.sessionTtlHours * 3600 * 1000);

            ojson d;
            d["time"] = std::to_string(now);
            d["uid"] = p.row.uid;
            d["inviteId"] = p.row.inviteId;
            d["redPackConfig"] = tierArray(cfg_.redTiers);
            d["goldConfig"] = tierArray(cfg_.goldTiers);
            d["gameData"] = buildUserInfo(p.row, p.counters, p.client);
            d["gameConfig"] = cfg_.gameConfig;
            d["gameDataConfig"] = cfg_.gameDataConfig;
            addUpdateFields(d);
            d["findNewWithDraw"] = withdrawalList(tx, p.row.id);
            d["gameVersion"] = cfg_.gameVersion;
            d["token"] = token;
            out->body = okBody(d);
        },
        [out, respond = std::move(respond)](bool ok) { respond(ok ? HttpResponse{200, out->body} : failure(500)); });
}

void Service::save(const HttpRequest& req, Respond respond) {
    ojson body = ojson::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return respond(failure(400));
    std::string uid = textOf(body, "uid");
    if (!cfg_.requireSession && uid.empty()) return respond(failure(400));
    auto out = std::make_shared<Outcome>();
    store_.submit(
        [this, out, body, uid, session = req.session](Tx& tx) {
            *out = Outcome{};
            int status = 200;
            auto p = actingPlayer(tx, session, uid, &status);
            if (!p) {
                *out = Outcome{status, R"({"success":false})", {}};
                return;
            }
            auto result = applySave(cfg_, *p, body);
            if (!result.ignored.empty()) {
                std::string names;
                for (const auto& n : result.ignored) names += (names.empty() ? "" : ", ") + n;
                spdlog::warn("[save] player {}: not taken: {}", p->row.uid, names);
            }
            if (result.accepted > 0) store(tx, *p);
            out->body = R"({"success":true})";
        },
        [out, respond = std::move(respond)](bool ok) { respond(ok ? HttpResponse{out->status, out->body} : failure(500)); });
}

void Service::addCoin(const HttpRequest& req, Respond respond) {
    auto j = decryptBody(req.body);
    if (!j) return respond(failure(400));
    auto typeIt = j->find("type");
    if (typeIt == j->end() || !typeIt->is_number_integer()) {
        metrics_.badBody();
        return respond(failure(400));
    }
    int64_t type = typeIt->get<int64_t>();
    ojson extra = j->contains("json") ? (*j)["json"] : ojson();
    if (type < 1 || type > 9 || (!extra.is_null() && !extra.is_object())) {
        metrics_.badBody();
        return respond(failure(400));
    }
    auto out = std::make_shared<Outcome>();
    store_.submit(
        [this, out, uid = textOf(*j, "uid"), type = static_cast<int>(type), extra, session = req.session](Tx& tx) {
            *out = Outcome{};
            int status = 200;
            auto p = actingPlayer(tx, session, uid, &status);
            if (!p) {
                *out = Outcome{status, R"({"success":false})", {}};
                return;
            }
            auto o = applyCredit(cfg_, tx, *p, type, extra, rng());
            if (!o.ok) {
                spdlog::info("[credit] player {} kind {} refused: {}", p->row.uid, type, o.refusal);
                out->body = refusal(o.refusal).body;
                out->onCommit = [this, type] { metrics_.creditRefused(type); };
                return;
            }
            store(tx, *p);
            ojson d;
            addUpdateFields(d);
            d["coinNum"] = o.balance;
            d["addCoinNum"] = o.added;
            d["type"] = type;
            for (auto it = o.extra.begin(); it != o.extra.end(); ++it) d[it.key()] = it.value();
            out->body = okBody(d);
            out->onCommit = [this, type, added = o.added] { metrics_.credit(type, added); };
        },
        [out, respond = std::move(respond)](bool ok) {
            if (!ok) return respond(failure(500));
            if (out->onCommit) out->onCommit();
            respond({out->status, out->body});
        });
}

void Service::withdraw(const HttpRequest& req, Respond respond) {
    auto j = decryptBody(req.body);
    if (!j) return respond(failure(400));
    auto idIt = j->find("id");
    auto typeIt = j->find("type");
    if (idIt == j->end() || typeIt == j->end() || !idIt->is_number_integer() || !typeIt->is_number_integer() ||
        (typeIt->get<int64_t>() != 0 && typeIt->get<int64_t>() != 1) || idIt->get<int64_t>() < INT32_MIN ||
        idIt->get<int64_t>() > INT32_MAX) {
        metrics_.badBody();
        return respond(failure(400));
    }
    int id = idIt->get<int>();
    int type = typeIt->get<int>();
    auto out = std::make_shared<Outcome>();
    store_.submit(
        [this, out, uid = textOf(*j, "uid"), id, type, session = req.session](Tx& tx) {
            *out = Outcome{};
            int status = 200;
            auto p = actingPlayer(tx, session, uid, &status);
            if (!p) {
                *out = Outcome{status, R"({"success":false})", {}};
                return;
            }
            auto o = applyWithdrawal(cfg_, tx, *p, type, id);
            if (!o.ok) {
                spdlog::info("[withdrawal] player {} tier {}/{} refused: {}", p->row.uid, type, id, o.refusal);
                out->body = refusal(o.refusal).body;
                out->onCommit = [this, type] { metrics_.withdrawalRefused(type); };
                return;
            }
            store(tx, *p);
            ojson d;
            d["id"] = id;
            d["type"] = type;
            d["coinNum"] = static_cast<double>(o.balance);
            addUpdateFields(d);
            d["time"] = p->now;
            d["withDraws"] = withdrawalList(tx, p->row.id);
            out->body = okBody(d);
            out->onCommit = [this, type, cost = o.cost] { metrics_.withdrawal(type, cost); };
        },
        [out, respond = std::move(respond)](bool ok) {
            if (!ok) return respond(failure(500));
            if (out->onCommit) out->onCommit();
            respond({out->status, out->body});
        });
}

}  // namespace popgrove::server
