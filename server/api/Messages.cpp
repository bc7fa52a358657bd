// Login, save, add-coin and withdrawal: the messages that touch a player's record and money.
#include "api/Service.h"
#include "engine/crypto/AES.h"
#include "protocol/Records.h"
#include "storage/Text.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include <random>

namespace popgrove::server {
namespace {

// One generator per thread, seeded on first use, so the draws need no lock. Session tokens do not
// come from here but from RAND_bytes.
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

// Gives 64 hex characters for 32 random bytes. A failing generator throws, so no login goes on
// with a predictable token.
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

// The first text member of a request record (by its field table) that is present but not a text.
template <class R> std::optional<std::string> wrongText(const ojson& j) {
    std::optional<std::string> bad;
    auto one = [&](const auto& f) {
        using T = std::decay_t<decltype(R{}.*f.member)>;
        if constexpr (std::is_same_v<T, std::string>) {
            auto it = j.find(f.name);
            // A null counts as absent. The test of bad keeps the first finding, so the message
            // names the earliest wrong member in the order of the field table.
            if (!bad && it != j.end() && !it->is_null() && !it->is_string())
                bad = std::string(f.name) + " must be a text";
        }
    };
    std::apply([&](const auto&... f) { (one(f), ...); }, protocol::Schema<R>::fields);
    return bad;
}

std::vector<protocol::MoneyWithdrawalRecord> withdrawalRecords(const std::vector<WithdrawalRow>& rows) {
    std::vector<protocol::MoneyWithdrawalRecord> out;
    out.reserve(rows.size());
    for (const auto& w : rows) out.push_back({w.tierId, w.type, w.price, w.createdAt});
    return out;
}

} // namespace

// Shared state of one request between its HTTP thread and its storage work. What needs no database
// (log lines, metrics, the large login answer) is left to `onCommit`, which runs after the commit and
// off the storage writer; the add-coin and withdrawal answers are built in the unit, which keeps them
// for a replay of the request.
struct Service::Outcome {
    // Refusals of a credit or withdrawal leave this at 200 and tell the client through the body; a
    // missing or wrong session sets 401.
    int status = 200;
    std::string body;
    std::function<void(Outcome&)> onCommit;
    std::optional<SeenSession> seen;
};

namespace {

// The update-prompt members every login, credit and withdrawal answer carries. The prompt itself is
// decided at login; the credit and withdrawal answers say 0.
template <class Answer> void setUpdateFields(Answer& a, const ServerConfig& cfg, const UpdateDecision& update = {}) {
    a.canWithdrawal = cfg.canWithdrawal;
    a.isUpdate = update.isUpdate;
    a.updateUrl = update.updateUrl;
    a.updateDesc = update.updateDesc;
}

} // namespace

// Gives the parsed request, or nullopt after counting a bad body. The decrypted text goes to *text
// only on success; checkMarks needs it for the body hash.
std::optional<ojson> Service::decryptBody(const std::string& body, std::string* text) {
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
    *text = std::move(*plain);
    return j;
}

// A returned response means the request is refused and must be sent as it is; nullopt means go on,
// with marks filled in. This runs before any storage work, so a request refused here leaves no row
// behind.
std::optional<HttpResponse> Service::checkMarks(const ojson& j, const std::string& plain, Marks* marks) {
    auto id = j.find("requestId");
    auto at = j.find("clientTime");
    if (id == j.end() || at == j.end() || !id->is_string() || !at->is_number_integer() ||
        !protocol::IsRequestId(id->get_ref<const std::string&>())) {
        metrics_.badBody();
        return badRequest("requestId and clientTime are required: update the game");
    }
    const int64_t now = clock_.nowMs();
    const int64_t sent = at->get<int64_t>();
    // Both edges are allowed, and a client clock may be ahead as well as behind. With a window of
    // 300,000 ms and now at 1,000,000, times from 700,000 to 1,300,000 pass.
    if (sent < now - cfg_.replayWindowMs || sent > now + cfg_.replayWindowMs) {
        metrics_.replayRefused();
        return refusal("request time outside the window");
    }
    marks->requestId = id->get<std::string>();
    // The hash is over the whole decrypted text, so a repeat counts as the same request only if
    // every byte of it is equal, clientTime included.
    marks->bodyHash = tokenHash(plain);
    return std::nullopt;
}

// True means out already holds the answer, and the caller must return without applying or keeping
// anything. The same id with the same body gets the first answer again, status included; the same
// id with another body is refused, and the first answer stays on file.
bool Service::replayed(const std::optional<RequestRow>& first, const Marks& m, Outcome& out) {
    if (!first) return false;
    if (first->bodyHash == m.bodyHash) {
        out.status = first->status;
        out.body = first->answer;
        out.onCommit = [this](Outcome&) { metrics_.replayAnswered(); };
    } else {
        out.body = refusal("request id already used").body;
        out.onCommit = [this](Outcome&) { metrics_.replayRefused(); };
    }
    return true;
}

// Must run in the same transaction as the change it answers for. Then both are committed or
// neither is, and a client that got no answer can send the same request again without being paid
// or charged twice.
void Service::keepAnswer(Tx& tx, const PlayerContext& p, const Marks& m, const Outcome& out) {
    // Two units of one id are serialised by the player's lock; a race past it is retried and then
    // finds the first.
    if (!tx.putRequest({p.row.id, m.requestId, m.bodyHash, out.status, out.body, p.now}))
        throw StorageError("request id raced", "23505");
}

void Service::housekeeping() {
    const int64_t now = clock_.nowMs();
    int64_t last = lastHousekeeping_.load();
    // At most once an hour. When the clock was set back, now is below last and the work runs at
    // once; otherwise it would wait until the clock had caught up with the old time.
    if (now - last < 3'600'000 && now >= last) return;
    // Several HTTP threads can get this far together; the exchange succeeds for one of them and
    // the others leave.
    if (!lastHousekeeping_.compare_exchange_strong(last, now)) return;
    // Requests are kept for twice the window: one whose time was at the window's far edge when it
    // came is refused by its time from then on.
    const int64_t before = now - 2 * cfg_.replayWindowMs;
    // With a window of 5 minutes, a request that comes at 12:00 marked 12:05 passes the time check
    // until 12:10, so its row has to last the full ten minutes. A failed pruning is only logged,
    // and the next try comes an hour later.
    store_.submit([now, before](Tx& tx) { tx.pruneExpired(now, before); },
                  [](bool ok) {
                      if (!ok) spdlog::warn("[storage] pruning expired sessions and requests failed");
                  });
}

// Runs on the HTTP thread and looks only in the session cache. A miss leaves playerId empty but
// keeps the hash, with which actingPlayer then asks the database. Without requireSession the uid
// alone names the player.
Service::Acting Service::acting(const HttpRequest& req, std::string uid) {
    Acting who;
    who.uid = std::move(uid);
    if (!cfg_.requireSession || req.session.empty()) return who;
    who.sessionHash = tokenHash(req.session);
    who.playerId = sessions_.find(who.sessionHash, clock_.nowMs());
    return who;
}

// seen is set only for a session just created or read from the database; after a cache hit it is
// empty and there is nothing to add.
void Service::remember(const std::optional<SeenSession>& seen) {
    if (seen) sessions_.put(seen->hash, seen->row.playerId, seen->row.expiresAt, clock_.nowMs());
}

// Finds and locks the player a request acts for: by the cached session, else by the session table,
// else 401. A caller that passes marks must pass kept too; it receives the row filed earlier under
// the same requestId, if there is one. Reading that row along with the player's lock is what lets
// a second copy of a request wait for the first and then see its answer.
std::optional<PlayerContext> Service::actingPlayer(Tx& tx, const Acting& who, int* status,
                                                   std::optional<SeenSession>* seen, const Marks* marks,
                                                   std::optional<RequestRow>* kept) {
    std::optional<PlayerRow> row;
    if (cfg_.requireSession) {
        std::optional<int64_t> pid = who.playerId;
        if (!pid && !who.sessionHash.empty()) {
            if (auto s = tx.sessionPlayer(who.sessionHash, clock_.nowMs())) {
                pid = s->playerId;
                *seen = SeenSession{who.sessionHash, *s};
            }
        }
        if (!pid) {
            *status = 401;
            return std::nullopt;
        }
        row = marks ? tx.loadPlayer(*pid, true, marks->requestId, *kept) : tx.loadPlayer(*pid, true);
        // The session decides who acts. A uid in the body may be left out, but one that names
        // another player is refused, so a session cannot be used on a different record.
        if (!row || (!who.uid.empty() && row->uid != who.uid)) {
            *status = 401;
            return std::nullopt;
        }
    } else {
        row = marks ? tx.loadPlayerByUid(who.uid, true, marks->requestId, *kept) : tx.loadPlayerByUid(who.uid, true);
        if (!row) {
            *status = 401;
            return std::nullopt;
        }
    }
    // The time is read once the row is locked: requests of one player then act in the order of
    // their times, so none acts with a time older than the one before it.
    return contextOf(std::move(*row), clock_.nowMs());
}

PlayerContext Service::contextOf(PlayerRow row, int64_t now) const {
    PlayerContext p;
    p.row = std::move(row);
    // Work is done on this copy, and the row keeps the old counters until store() runs. A unit
    // that returns without store() changes nothing in the database.
    p.counters = p.row.counters;
    // A player's time never moves backwards: not for a server whose clock lags another's on the
    // same database, nor for a clock set back.
    p.now = std::max(now, p.counters.seenMs);
    // If the player was last seen at 5000 and this clock says 4800, p.now is 5000 and seenMs stays
    // there.
    p.counters.seenMs = p.now;
    p.today = p.counters.rollTo(dayOf(now, cfg_.dayZoneOffsetMinutes));
    return p;
}

// updatePlayer is given only p.row, so writeBack has to come first or the changed counters would
// be lost.
void Service::store(Tx& tx, PlayerContext& p) {
    p.writeBack();
    tx.updatePlayer(p.row, p.now);
}

// Runs after the commit: remembers a session the work found, then the metrics, logs and body.
Store::Done Service::finish(std::shared_ptr<Outcome> out, Respond respond) {
    // Shared by the four messages. The order matters: onCommit goes before respond because login
    // fills in the body there, and the body is moved out last. On a failed commit the prepared
    // body, the session and onCommit are all dropped, so neither the cache nor the metrics show
    // work that was undone.
    return [this, out = std::move(out), respond = std::move(respond)](bool ok) {
        if (!ok) return respond(failure(500));
        remember(out->seen);
        if (out->onCommit) out->onCommit(*out);
        respond({out->status, std::move(out->body)});
    };
}

void Service::login(const HttpRequest& req, Respond respond) {
    ojson j = ojson::parse(req.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return respond(failure(400));
    if (auto bad = wrongText<protocol::LoginRequest>(j)) return respond(badRequest(*bad));
    auto identity = verifier_.verify(j);
    if (!identity) return respond(failure(401));
    // Placed after the identity check, so a refused login does not start it.
    housekeeping();
    auto out = std::make_shared<Outcome>();
    // The token is drawn here: a retried unit of work files the same one.
    std::string token = newToken();
    std::string hash = tokenHash(token);
    // The unit may run again after a conflict. That is why it resets *out first and takes its
    // inputs by value: nothing of a failed run may reach the answer. The same holds for the units
    // of the other messages.
    store_.submit(
        [this, out, id = *identity, token, hash, version = textOf(j, "appVersion")](Tx& tx) {
            *out = Outcome{};
            auto pid = tx.findIdentity(id.key);
            std::string created;
            if (!pid) {
                const int64_t now = clock_.nowMs();
                PlayerRow fresh;
                fresh.wechatName = id.nickName;
                fresh.iconUrl = id.iconUrl;
                fresh.counters.rollTo(dayOf(now, cfg_.dayZoneOffsetMinutes));
                fresh.clientData = defaultClientData().dump();
                fresh.createdAt = now;
                // fresh.id and fresh.uid are read below, so this call has to fill them in.
                tx.createPlayer(fresh);
                // Another process filed the same identity first: run again and find it.
                if (!tx.linkIdentity(id.key, fresh.id)) throw StorageError("identity raced", "23505");
                pid = fresh.id;
                created = fresh.uid;
            }
            // A player made a moment ago is loaded again too, so new and known players take the
            // same path from here on, with the row locked.
            auto row = tx.loadPlayer(*pid, true);
            if (!row) throw StorageError("identity without a player");
            const int64_t now = clock_.nowMs(); // after the lock, as for every message
            auto p = std::make_shared<PlayerContext>(contextOf(std::move(*row), now));
            ++p->counters.enterGameTimes;
            // An empty name or icon from the verifier leaves the stored one as it is.
            if (!id.nickName.empty()) p->row.wechatName = id.nickName;
            if (!id.iconUrl.empty()) p->row.iconUrl = id.iconUrl;
            store(tx, *p);

            // In milliseconds: a lifetime of 24 hours adds 86,400,000.
            const int64_t expires = now + cfg_.sessionTtlHours * 3600 * 1000;
            // Expired sessions go first so that they take no place under the cap, and the new one
            // is filed before capSessions so that it is counted. The hashes that come back are
            // those of the sessions it ended.
            tx.purgeSessions(p->row.id, now);
            tx.putSession(hash, p->row.id, expires);
            auto ended =
                std::make_shared<std::vector<std::string>>(tx.capSessions(p->row.id, cfg_.maxSessionsPerPlayer));
            // Lets finish() put the new session into the cache, so the player's next message can
            // skip the session table.
            out->seen = SeenSession{hash, {p->row.id, expires}};
            // Read here because onCommit runs after the transaction and has no tx to read with.
            auto records = std::make_shared<std::vector<WithdrawalRow>>(tx.playerWithdrawals(p->row.id));

            out->onCommit = [this, p, records, token, created, ended, version](Outcome& o) {
                // Without this acting() would still find the ended sessions in the cache although
                // their rows are gone. It waits for the commit, since after a rollback they would
                // still be valid.
                for (const auto& h : *ended) sessions_.erase(h);
                if (!created.empty()) spdlog::info("[login] new player {}", created);
                protocol::LoginAnswer d;
                d.time = std::to_string(p->now);
                d.uid = p->row.uid;
                d.inviteId = p->row.inviteId;
                d.redPackConfig = protocol::RedPackageConfigDataArray{cfg_.redTiers};
                d.goldConfig = protocol::GoldConfigDataArray{cfg_.goldTiers};
                d.gameData = buildUserInfo(p->row, p->counters, p->client(), cfg_.dayZoneOffsetMinutes);
                d.gameConfig = protocol::Read<protocol::GameADConfig>(cfg_.gameConfig);
                d.gameDataConfig = protocol::Read<protocol::GameDataConfig>(cfg_.gameDataConfig);
                setUpdateFields(d, cfg_, decideUpdate(cfg_.update, version));
                d.findNewWithDraw = withdrawalRecords(*records);
                d.gameVersion = cfg_.gameVersion;
                d.token = token;
                d.utcOffsetMinutes = cfg_.dayZoneOffsetMinutes;
                o.body = okBody(protocol::Write(d));
            };
        },
        finish(out, std::move(respond)));
}

// Takes plain JSON and no marks, unlike the two money messages: no answer is kept, and a repeated
// save is applied as a new one.
void Service::save(const HttpRequest& req, Respond respond) {
    ojson body = ojson::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return respond(failure(400));
    for (const char* k : {"uid", "appVersion"})
        if (body.contains(k) && !body[k].is_string()) return respond(badRequest(std::string(k) + " must be a text"));
    std::string uid = textOf(body, "uid");
    // Without sessions the uid is the only way to find the player; with them it may be missing.
    if (!cfg_.requireSession && uid.empty()) return respond(failure(400));
    auto out = std::make_shared<Outcome>();
    store_.submit(
        [this, out, body = std::move(body), who = acting(req, uid)](Tx& tx) {
            *out = Outcome{};
            int status = 200;
            auto p = actingPlayer(tx, who, &status, &out->seen);
            if (!p) {
                out->status = status;
                out->body = R"({"success":false})";
                return;
            }
            auto result = applySave(cfg_, *p, body);
            // When nothing was accepted the row is not written, so the new seenMs and day roll
            // from contextOf are dropped too.
            if (result.accepted > 0) store(tx, *p);
            // The client is told of success even when members were ignored; those show up only in
            // the log.
            out->body = R"({"success":true})";
            if (!result.ignored.empty())
                out->onCommit = [uid = p->row.uid, ignored = std::move(result.ignored)](Outcome&) {
                    std::string names;
                    for (const auto& n : ignored) names += (names.empty() ? "" : ", ") + n;
                    spdlog::warn("[save] player {}: not taken: {}", uid, names);
                };
        },
        finish(out, std::move(respond)));
}

// The form of the request is checked in full on the HTTP thread, so the storage work sees only
// well-formed ones. The unit then goes through lock, replay check, credit and kept answer in one
// transaction.
void Service::addCoin(const HttpRequest& req, Respond respond) {
    std::string plain;
    auto j = decryptBody(req.body, &plain);
    if (!j) return respond(failure(400));
    auto typeIt = j->find("type");
    if (typeIt == j->end() || !typeIt->is_number_integer()) {
        metrics_.badBody();
        return respond(failure(400));
    }
    // Kept in 64 bits until the range is checked: 4294967297 narrowed to an int first would turn
    // into 1 and pass.
    int64_t type = typeIt->get<int64_t>();
    // A missing "json" becomes null, which the next test allows; a list, text or number there is
    // refused.
    ojson extra = j->contains("json") ? (*j)["json"] : ojson();
    if (type < 1 || type > 9 || (!extra.is_null() && !extra.is_object())) {
        metrics_.badBody();
        return respond(failure(400));
    }
    if (auto bad = wrongText<protocol::AddCoinRequest>(*j)) return respond(badRequest(*bad));
    Marks marks;
    if (auto refused = checkMarks(*j, plain, &marks)) return respond(std::move(*refused));
    auto out = std::make_shared<Outcome>();
    store_.submit(
        [this, out, who = acting(req, textOf(*j, "uid")), type = static_cast<int>(type), extra = std::move(extra),
         marks](Tx& tx) {
            *out = Outcome{};
            int status = 200;
            std::optional<RequestRow> kept;
            auto p = actingPlayer(tx, who, &status, &out->seen, &marks, &kept);
            if (!p) {
                out->status = status;
                out->body = R"({"success":false})";
                return;
            }
            // Has to stand before applyCredit, or a request sent twice would credit twice.
            if (replayed(kept, marks, *out)) return;
            auto o = std::make_shared<CreditOutcome>(applyCredit(cfg_, tx, *p, type, extra, rng()));
            if (!o->ok) {
                // A refused credit does not reach store(), so what was changed in p is left
                // behind.
                out->body = refusal(o->refusal).body;
                out->onCommit = [this, type, o, uid = p->row.uid](Outcome&) {
                    spdlog::info("[credit] player {} kind {} refused: {}", uid, type, o->refusal);
                    metrics_.creditRefused(type);
                };
            } else {
                store(tx, *p);
                protocol::AddCoinAnswer d;
                setUpdateFields(d, cfg_);
                d.coinNum = static_cast<int32_t>(o->balance);
                d.addCoinNum = static_cast<int32_t>(o->added);
                d.type = type;
                protocol::ReadOver(o->extra, d); // the kind's extra member
                // Set after ReadOver, so a member of the same name in o->extra cannot replace the
                // counter.
                d.totalVideoNum = p->counters.totalVideoNum;
                out->body = okBody(protocol::Write(d));
                out->onCommit = [this, type, added = o->added](Outcome&) { metrics_.credit(type, added); };
            }
            // Refusals are kept as well: a repeat gets the same refusal even if the credit would
            // be granted by then.
            keepAnswer(tx, *p, marks, *out);
        },
        finish(out, std::move(respond)));
}

void Service::withdraw(const HttpRequest& req, Respond respond) {
    std::string plain;
    auto j = decryptBody(req.body, &plain);
    if (!j) return respond(failure(400));
    auto idIt = j->find("id");
    auto typeIt = j->find("type");
    // The order of the tests matters: the iterators are compared with end() before they are read,
    // and the types are checked before get. The range test on id comes before the narrowing to int
    // below, so a large id cannot wrap round to that of another tier.
    if (idIt == j->end() || typeIt == j->end() || !idIt->is_number_integer() || !typeIt->is_number_integer() ||
        (typeIt->get<int64_t>() != 0 && typeIt->get<int64_t>() != 1) || idIt->get<int64_t>() < INT32_MIN ||
        idIt->get<int64_t>() > INT32_MAX) {
        metrics_.badBody();
        return respond(failure(400));
    }
    if (auto bad = wrongText<protocol::WithdrawalRequest>(*j)) return respond(badRequest(*bad));
    Marks marks;
    if (auto refused = checkMarks(*j, plain, &marks)) return respond(std::move(*refused));
    int id = idIt->get<int>();
    int type = typeIt->get<int>();
    auto out = std::make_shared<Outcome>();
    store_.submit(
        [this, out, who = acting(req, textOf(*j, "uid")), id, type, marks](Tx& tx) {
            *out = Outcome{};
            int status = 200;
            std::optional<RequestRow> kept;
            auto p = actingPlayer(tx, who, &status, &out->seen, &marks, &kept);
            if (!p) {
                out->status = status;
                out->body = R"({"success":false})";
                return;
            }
            // As for a credit, a repeat must stop here, before applyWithdrawal can charge the
            // player again.
            if (replayed(kept, marks, *out)) return;
            auto o = applyWithdrawal(cfg_, tx, *p, type, id);
            if (!o.ok) {
                out->body = refusal(o.refusal).body;
                out->onCommit = [this, type, id, why = o.refusal, uid = p->row.uid](Outcome&) {
                    spdlog::info("[withdrawal] player {} tier {}/{} refused: {}", uid, type, id, why);
                    metrics_.withdrawalRefused(type);
                };
            } else {
                store(tx, *p);
                protocol::WithdrawalAnswer d;
                d.id = id;
                d.type = type;
                d.coinNum = static_cast<double>(o.balance);
                setUpdateFields(d, cfg_);
                d.time = p->now;
                // Read through the same transaction after applyWithdrawal, so a row added there is
                // already in the list.
                d.withDraws = withdrawalRecords(tx.playerWithdrawals(p->row.id));
                d.totalVideoNum = p->counters.totalVideoNum;
                out->body = okBody(protocol::Write(d));
                out->onCommit = [this, type, cost = o.cost](Outcome&) { metrics_.withdrawal(type, cost); };
            }
            // If this throws because the id was filed in the meantime, the withdrawal above is
            // undone with it, and the next run finds the kept answer.
            keepAnswer(tx, *p, marks, *out);
        },
        finish(out, std::move(respond)));
}

} // namespace popgrove::server
