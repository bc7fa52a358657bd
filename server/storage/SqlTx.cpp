// The Tx operations in SQL common to SQLite and PostgreSQL.
#include "storage/SqlConn.h"

#include <openssl/rand.h>

namespace popgrove::server {
namespace {

int64_t toInt(const std::optional<std::string>& v) { return v ? std::stoll(*v) : 0; }
std::string toStr(const std::optional<std::string>& v) { return v ? *v : std::string(); }

std::string randomDigits(int n) {
    std::string s;
    unsigned char buf[32];
    RAND_bytes(buf, sizeof buf);
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + buf[i] % 10));
    if (s[0] == '0') s[0] = '1';
    return s;
}

std::string randomCode(int n) {
    static const char* alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string s;
    unsigned char buf[32];
    RAND_bytes(buf, sizeof buf);
    for (int i = 0; i < n; ++i) s.push_back(alphabet[buf[i] % 32]);
    return s;
}

const char* kPlayerCols =
    "id, uid, invite_id, wechat_name, icon_url, cur_level_id, gold, redpack, counters, client_data, created_at";

PlayerRow playerFrom(const SqlRow& r) {
    PlayerRow p;
    p.id = toInt(r[0]);
    p.uid = toStr(r[1]);
    p.inviteId = toStr(r[2]);
    p.wechatName = toStr(r[3]);
    p.iconUrl = toStr(r[4]);
    p.curLevelID = static_cast<int32_t>(toInt(r[5]));
    p.gold = toInt(r[6]);
    p.redpack = toInt(r[7]);
    p.counters = toStr(r[8]);
    p.clientData = toStr(r[9]);
    p.createdAt = toInt(r[10]);
    return p;
}

const char* kWithdrawalCols =
    "w.id, w.player_id, p.uid, w.tier_id, w.type, w.price, w.cost, w.status, w.created_at, w.settled_at, "
    "w.wechat_name, w.icon_url";

WithdrawalRow withdrawalFrom(const SqlRow& r) {
    WithdrawalRow w;
    w.id = toInt(r[0]);
    w.playerId = toInt(r[1]);
    w.uid = toStr(r[2]);
    w.tierId = static_cast<int32_t>(toInt(r[3]));
    w.type = static_cast<int32_t>(toInt(r[4]));
    w.price = toStr(r[5]);
    w.cost = toInt(r[6]);
    w.status = toStr(r[7]);
    w.createdAt = toInt(r[8]);
    w.settledAt = toInt(r[9]);
    w.wechatName = toStr(r[10]);
    w.iconUrl = toStr(r[11]);
    return w;
}

class SqlTx final : public Tx {
public:
    explicit SqlTx(SqlConn& c) : c_(c) {}

    std::optional<int64_t> findIdentity(const std::string& identity) override {
        auto rows = c_.query("SELECT player_id FROM identities WHERE identity = ?", {identity});
        if (rows.empty()) return std::nullopt;
        return toInt(rows[0][0]);
    }

    void createPlayer(PlayerRow& p) override {
        p.uid = randomDigits(10);
        p.inviteId = randomCode(8);
        auto rows = c_.query(
            "INSERT INTO players (uid, invite_id, wechat_name, icon_url, cur_level_id, gold, redpack, counters, "
            "client_data, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
            {p.uid, p.inviteId, p.wechatName, p.iconUrl, int64_t{p.curLevelID}, p.gold, p.redpack, p.counters,
             p.clientData, p.createdAt, p.createdAt});
        p.id = toInt(rows.at(0)[0]);
    }

    bool linkIdentity(const std::string& identity, int64_t playerId) override {
        // A changed-row count rather than RETURNING: SQLite buffers RETURNING rows in a temporary table.
        return c_.exec("INSERT INTO identities (identity, player_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
                       {identity, playerId}) == 1;
    }

    std::optional<PlayerRow> loadPlayer(int64_t id, bool forUpdate) override {
        std::string sql = std::string("SELECT ") + kPlayerCols + " FROM players WHERE id = ?";
        if (forUpdate && c_.postgres()) sql += " FOR UPDATE";
        auto rows = c_.query(sql, {id});
        if (rows.empty()) return std::nullopt;
        return playerFrom(rows[0]);
    }

    std::optional<PlayerRow> loadPlayerByUid(const std::string& uid, bool forUpdate) override {
        std::string sql = std::string("SELECT ") + kPlayerCols + " FROM players WHERE uid = ?";
        if (forUpdate && c_.postgres()) sql += " FOR UPDATE";
        auto rows = c_.query(sql, {uid});
        if (rows.empty()) return std::nullopt;
        return playerFrom(rows[0]);
    }

    void updatePlayer(const PlayerRow& p, int64_t now) override {
        c_.exec(
            "UPDATE players SET wechat_name = ?, icon_url = ?, cur_level_id = ?, gold = ?, redpack = ?, "
            "counters = ?, client_data = ?, updated_at = ? WHERE id = ?",
            {p.wechatName, p.iconUrl, int64_t{p.curLevelID}, p.gold, p.redpack, p.counters, p.clientData, now, p.id});
    }

    void appendLedger(const LedgerRow& r) override {
        c_.exec("INSERT INTO ledger (player_id, kind, currency, amount, balance_after, what, created_at) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {r.playerId, int64_t{r.kind}, r.currency, r.amount, r.balanceAfter, r.what, r.createdAt});
    }

    std::vector<LedgerRow> ledger(int64_t playerId, int limit) override {
        auto rows =
            c_.query("SELECT id, player_id, kind, currency, amount, balance_after, what, created_at FROM ledger "
                     "WHERE player_id = ? ORDER BY id DESC LIMIT ?",
                     {playerId, int64_t{limit}});
        std::vector<LedgerRow> out;
        for (const auto& r : rows) {
            LedgerRow l;
            l.id = toInt(r[0]);
            l.playerId = toInt(r[1]);
            l.kind = static_cast<int>(toInt(r[2]));
            l.currency = toStr(r[3]);
            l.amount = toInt(r[4]);
            l.balanceAfter = toInt(r[5]);
            l.what = toStr(r[6]);
            l.createdAt = toInt(r[7]);
            out.push_back(std::move(l));
        }
        return out;
    }

    int64_t ledgerSum(int64_t playerId, const std::string& currency) override {
        auto rows = c_.query("SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE player_id = ? AND currency = ?",
                             {playerId, currency});
        return toInt(rows.at(0)[0]);
    }

    bool claim(const std::string& scope, const std::string& key, int64_t playerId, int64_t now) override {
        return c_.exec("INSERT INTO claims (scope, claim_key, player_id, created_at) VALUES (?, ?, ?, ?) "
                       "ON CONFLICT DO NOTHING",
                       {scope, key, playerId, now}) == 1;
    }

    bool insertRewardCallback(const RewardCallbackRow& r) override {
        return c_.exec(
                   "INSERT INTO reward_callbacks (trans_id, player_id, placement, sent_at, total_after, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                   {r.transId, r.playerId, r.placement, r.sentAt, int64_t{r.totalAfter}, r.createdAt}) == 1;
    }

    std::optional<RewardCallbackRow> rewardCallback(const std::string& transId) override {
        auto rows =
            c_.query("SELECT trans_id, player_id, placement, sent_at, total_after, created_at FROM reward_callbacks "
                     "WHERE trans_id = ?",
                     {transId});
        if (rows.empty()) return std::nullopt;
        const auto& r = rows[0];
        return RewardCallbackRow{toStr(r[0]), toInt(r[1]), toStr(r[2]), toInt(r[3]), static_cast<int32_t>(toInt(r[4])),
                                 toInt(r[5])};
    }

    int64_t insertWithdrawal(const WithdrawalRow& w) override {
        auto rows =
            c_.query("INSERT INTO withdrawals (player_id, tier_id, type, price, cost, status, created_at, settled_at, "
                     "wechat_name, icon_url) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?) RETURNING id",
                     {w.playerId, int64_t{w.tierId}, int64_t{w.type}, w.price, w.cost, w.status, w.createdAt,
                      w.wechatName, w.iconUrl});
        return toInt(rows.at(0)[0]);
    }

    std::vector<WithdrawalRow> playerWithdrawals(int64_t playerId) override {
        return list(std::string("SELECT ") + kWithdrawalCols +
                        " FROM withdrawals w JOIN players p ON p.id = w.player_id WHERE w.player_id = ? "
                        "AND w.status <> 'rejected' ORDER BY w.created_at, w.id",
                    {playerId});
    }

    std::vector<WithdrawalRow> recentWithdrawals(int limit) override {
        return list(std::string("SELECT ") + kWithdrawalCols +
                        " FROM withdrawals w JOIN players p ON p.id = w.player_id WHERE w.status <> 'rejected' "
                        "ORDER BY w.id DESC LIMIT ?",
                    {int64_t{limit}});
    }

    std::vector<WithdrawalRow> withdrawalsByStatus(const std::string& status) override {
        return list(std::string("SELECT ") + kWithdrawalCols +
                        " FROM withdrawals w JOIN players p ON p.id = w.player_id WHERE w.status = ? ORDER BY w.id",
                    {status});
    }

    std::optional<WithdrawalRow> loadWithdrawal(int64_t id, bool forUpdate) override {
        std::string sql = std::string("SELECT ") + kWithdrawalCols +
                          " FROM withdrawals w JOIN players p ON p.id = w.player_id WHERE w.id = ?";
        if (forUpdate && c_.postgres()) sql += " FOR UPDATE OF w";
        auto rows = list(sql, {id});
        if (rows.empty()) return std::nullopt;
        return rows[0];
    }

    void setWithdrawalStatus(int64_t id, const std::string& status, int64_t now) override {
        c_.exec("UPDATE withdrawals SET status = ?, settled_at = ? WHERE id = ?", {status, now, id});
    }

    void putSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAt) override {
        c_.exec("INSERT INTO sessions (token_hash, player_id, expires_at) VALUES (?, ?, ?)",
                {tokenHash, playerId, expiresAt});
    }

    std::optional<SessionRow> sessionPlayer(const std::string& tokenHash, int64_t now) override {
        auto rows = c_.query("SELECT player_id, expires_at FROM sessions WHERE token_hash = ? AND expires_at > ?",
                             {tokenHash, now});
        if (rows.empty()) return std::nullopt;
        return SessionRow{toInt(rows[0][0]), toInt(rows[0][1])};
    }

    void purgeSessions(int64_t playerId, int64_t now) override {
        c_.exec("DELETE FROM sessions WHERE player_id = ? AND expires_at <= ?", {playerId, now});
    }

    std::vector<std::string> capSessions(int64_t playerId, int keep) override {
        auto rows = c_.query("SELECT token_hash FROM sessions WHERE player_id = ? ORDER BY expires_at DESC, "
                             "token_hash LIMIT 1000000 OFFSET ?",
                             {playerId, int64_t{keep}});
        std::vector<std::string> gone;
        for (const auto& r : rows) {
            gone.push_back(toStr(r[0]));
            c_.exec("DELETE FROM sessions WHERE token_hash = ?", {gone.back()});
        }
        return gone;
    }

    int64_t countSessions(int64_t playerId) override {
        return toInt(c_.query("SELECT COUNT(*) FROM sessions WHERE player_id = ?", {playerId}).at(0)[0]);
    }

    std::optional<RequestRow> findRequest(int64_t playerId, const std::string& requestId) override {
        auto rows = c_.query("SELECT body_hash, status, answer, created_at FROM requests WHERE player_id = ? AND "
                             "request_id = ?",
                             {playerId, requestId});
        if (rows.empty()) return std::nullopt;
        const auto& r = rows[0];
        return RequestRow{playerId, requestId, toStr(r[0]), static_cast<int>(toInt(r[1])), toStr(r[2]), toInt(r[3])};
    }

    bool putRequest(const RequestRow& r) override {
        return c_.exec("INSERT INTO requests (player_id, request_id, body_hash, status, answer, created_at) VALUES "
                       "(?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                       {r.playerId, r.requestId, r.bodyHash, int64_t{r.status}, r.answer, r.createdAt}) == 1;
    }

    void pruneExpired(int64_t now, int64_t requestsBefore) override {
        c_.exec("DELETE FROM sessions WHERE expires_at <= ?", {now});
        c_.exec("DELETE FROM requests WHERE created_at < ?", {requestsBefore});
    }

    void insertRating(const std::string& pkg, const std::string& platform, const std::string& version, int score,
                      const std::string& msg, int64_t now) override {
        c_.exec("INSERT INTO ratings (pkg, platform, version, score, msg, created_at) VALUES (?, ?, ?, ?, ?, ?)",
                {pkg, platform, version, int64_t{score}, msg, now});
    }

private:
    std::vector<WithdrawalRow> list(const std::string& sql, const SqlParams& params) {
        std::vector<WithdrawalRow> out;
        for (const auto& r : c_.query(sql, params)) out.push_back(withdrawalFrom(r));
        return out;
    }

    SqlConn& c_;
};

} // namespace

std::unique_ptr<Tx> makeSqlTx(SqlConn& conn) { return std::make_unique<SqlTx>(conn); }

} // namespace popgrove::server
