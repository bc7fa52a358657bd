// The Tx operations in SQL common to SQLite and PostgreSQL.
#include "storage/SqlConn.h"

#include <openssl/rand.h>

#include <atomic>
#include <charconv>

namespace popgrove::server {

// Turns a unit of work's calls into bound SQL on one connection and rebuilds row structs from the
// text that comes back. Result columns are read by position, so the column lists, the readers and
// the parameter vectors have to stay in the same order. Statement texts sit in function-level
// statics, so a connection can find its prepared copy by number. Writes whose answer is not needed
// are first offered to the connection's queue and run directly when it declines. No transaction is
// begun or committed here: the code that owns the connection does that around the calls.
Sql::Sql(std::string text) : text_(std::move(text)) {
    static std::atomic<size_t> next{0};
    // Numbers are handed out densely from 0 because SqliteConn uses them as indexes into its
    // vector of prepared statements. Relaxed order is enough: the numbers only have to differ, and
    // no other data is published through them.
    id_ = next.fetch_add(1, std::memory_order_relaxed);
}

// Appends one value per field, in the order of `fields`, so the statement's column list must be
// built from the same sequence. A field with neither a wide nor a narrow member stands for
// signList.
void counterParams(const Counters& c, std::span<const CounterField> fields, SqlParams& params) {
    for (const auto& f : fields) {
        if (f.wide) params.emplace_back(c.*(f.wide));
        else if (f.narrow) params.emplace_back(int64_t{c.*(f.narrow)});
        else {
            // The list becomes one text value, and an empty list gives "[]" rather than NULL.
            // setCounterColumn reads this form back.
            std::string s = "[";
            for (size_t k = 0; k < c.signList.size(); ++k) s += (k ? "," : "") + std::to_string(c.signList[k]);
            params.emplace_back(s + "]");
        }
    }
}

namespace {

// A counter's column as read back.
void setCounterColumn(Counters& c, const CounterField& f, const std::optional<std::string>& text) {
    // NULL is treated as empty text, which gives 0 for a number and an empty list for signList.
    const std::string_view t = text ? std::string_view(*text) : std::string_view();
    if (f.wide || f.narrow) {
        int64_t v = 0;
        // On text that does not start with a number, from_chars leaves v untouched, so the counter
        // becomes 0 instead of raising an error as toInt would.
        std::from_chars(t.data(), t.data() + t.size(), v);
        if (f.wide) c.*(f.wide) = v;
        else c.*(f.narrow) = static_cast<int32_t>(v);
        return;
    }
    // The list's integers, whatever separates them.
    c.signList.clear();
    // Skips one character whenever no number starts at i, otherwise jumps past the number read.
    // With "[4,-1]": '[' is skipped, 4 is read and i moves to 2, the comma is skipped, then -1 is
    // read whole because from_chars accepts the minus sign.
    for (size_t i = 0; i < t.size();) {
        int32_t v = 0;
        auto [end, ec] = std::from_chars(t.data() + i, t.data() + t.size(), v);
        if (ec == std::errc()) {
            c.signList.push_back(v);
            i = static_cast<size_t>(end - t.data());
        } else ++i;
    }
}

// The statement of this call site, built the first time it runs; the text is evaluated only then.
#define SQL(text)                                                                                                      \
    ([]() -> const Sql& {                                                                                              \
        static const Sql s{text};                                                                                      \
        return s;                                                                                                      \
    }())

// NULL reads as 0, so a caller cannot tell the two apart. Text that does not begin with a number
// makes stoll throw, which fails the unit of work.
int64_t toInt(const std::optional<std::string>& v) { return v ? std::stoll(*v) : 0; }
std::string toStr(const std::optional<std::string>& v) { return v ? *v : std::string(); }

// n must be between 1 and 32: the buffer holds 32 random bytes and s[0] is touched afterwards.
std::string randomDigits(int n) {
    std::string s;
    unsigned char buf[32];
    RAND_bytes(buf, sizeof buf);
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + buf[i] % 10));
    // Keeps the full length when the digits are read as a number: "0482" becomes "1482".
    if (s[0] == '0') s[0] = '1';
    return s;
}

// n may be at most 32, the size of the buffer.
std::string randomCode(int n) {
    static const char* alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string s;
    unsigned char buf[32];
    RAND_bytes(buf, sizeof buf);
    // The alphabet has exactly 32 characters, leaving out I, O, 0 and 1, which are easily
    // confused. As 256 is a multiple of 32, each character is hit by 8 byte values and the
    // remainder favours none. Changing the alphabet's length means changing the 32 here too.
    for (int i = 0; i < n; ++i) s.push_back(alphabet[buf[i] % 32]);
    return s;
}

// The player's columns in playerFrom's order: the fixed ones, then one per counter.
constexpr const char* kPlayerFixedCols[] = {"id",   "uid",     "invite_id",   "wechat_name", "icon_url", "cur_level_id",
                                            "gold", "redpack", "client_data", "created_at",  "version"};
// Also the index of the first counter column in a player row, since the counters follow the fixed
// columns.
constexpr size_t kFixedCount = std::size(kPlayerFixedCols);

// The prefix goes before each name: "p." gives "p.id, p.uid, ...", needed where a join brings in
// another table with columns of the same name, such as created_at.
std::string playerCols(const char* prefix) {
    std::string s;
    for (const char* c : kPlayerFixedCols) s += std::string(s.empty() ? "" : ", ") + prefix + c;
    for (const auto& f : counterFields()) s += std::string(", ") + prefix + f.name;
    return s;
}
const std::string& kPlayerCols() {
    static const std::string s = playerCols("");
    return s;
}
const std::string& kPlayerColsOfP() {
    static const std::string s = playerCols("p.");
    return s;
}
// The index just past the player's columns, where playerAndRequest finds the joined request's
// columns.
size_t playerColCount() { return kFixedCount + counterFields().size(); }

// The indexes follow kPlayerFixedCols: a column inserted there shifts the ones after it and has to
// be inserted here at the same place. The row must hold at least playerColCount() columns, as r[]
// does no range check.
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
    p.clientData = toStr(r[8]);
    p.createdAt = toInt(r[9]);
    p.version = toInt(r[10]);
    // Counters start at index 11, after the fixed columns, in the order playerCols listed them.
    size_t i = kFixedCount;
    for (const auto& f : counterFields()) setCounterColumn(p.counters, f, r[i++]);
    return p;
}

// Needs a query that names withdrawals w and players p, as uid comes from the player's row. The
// order is the one withdrawalFrom reads by index.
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
    // Keeps a reference only, so the connection must outlive this object.
    explicit SqlTx(SqlConn& c) : c_(c) {}

    std::optional<int64_t> findIdentity(const std::string& identity) override {
        auto rows = c_.query(SQL("SELECT player_id FROM identities WHERE identity = ?"), {identity});
        if (rows.empty()) return std::nullopt;
        return toInt(rows[0][0]);
    }

    // Fills in p's uid, inviteId, version and id, overwriting what the caller had there. The other
    // fields are stored as given.
    void createPlayer(PlayerRow& p) override {
        // Built once from counterFields(), with one column name and one '?' added per counter. Ten
        // parameters come first, the version is the literal 0, and the counters' values follow in
        // the same order.
        static const Sql sql = [] {
            std::string cols, marks;
            for (const auto& f : counterFields()) {
                cols += std::string(", ") + f.name;
                marks += ", ?";
            }
            return Sql("INSERT INTO players (uid, invite_id, wechat_name, icon_url, cur_level_id, gold, redpack, "
                       "client_data, created_at, updated_at, version" +
                       cols + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0" + marks + ") RETURNING id");
        }();
        p.uid = randomDigits(10);
        p.inviteId = randomCode(8);
        p.version = 0;
        // createdAt is passed twice: a new row's updated_at starts equal to its created_at.
        SqlParams params{p.uid,  p.inviteId, p.wechatName, p.iconUrl,   int64_t{p.curLevelID},
                         p.gold, p.redpack,  p.clientData, p.createdAt, p.createdAt};
        counterParams(p.counters, counterFields(), params);
        p.id = toInt(c_.query(sql, params).at(0)[0]);
    }

    // Returns false when the insert hit a conflict; the existing link is then left as it was,
    // whichever player it names.
    bool linkIdentity(const std::string& identity, int64_t playerId) override {
        // A changed-row count rather than RETURNING: SQLite buffers RETURNING rows in a temporary table.
        return c_.exec(SQL("INSERT INTO identities (identity, player_id) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                       {identity, playerId}) == 1;
    }

    std::optional<PlayerRow> loadPlayer(int64_t id, bool forUpdate) override {
        // Static not only to build the text once: the SQL macro's lambda captures nothing, so it
        // can name `sql` only because it has static storage.
        static const std::string sql = "SELECT " + kPlayerCols() + " FROM players WHERE id = ?";
        // Each SQL(...) is its own call site with its own static, so the locking and the plain
        // text are two prepared statements. SQLite has no FOR UPDATE; there the writer already
        // holds the database's write lock from BEGIN IMMEDIATE.
        auto rows = c_.query(forUpdate && c_.postgres() ? SQL(sql + " FOR UPDATE") : SQL(sql), {id});
        if (rows.empty()) return std::nullopt;
        return playerFrom(rows[0]);
    }

    std::optional<PlayerRow> loadPlayerByUid(const std::string& uid, bool forUpdate) override {
        static const std::string sql = "SELECT " + kPlayerCols() + " FROM players WHERE uid = ?";
        auto rows = c_.query(forUpdate && c_.postgres() ? SQL(sql + " FOR UPDATE") : SQL(sql), {uid});
        if (rows.empty()) return std::nullopt;
        return playerFrom(rows[0]);
    }

    // Fetches the player and the answer kept for requestId in one statement instead of two.
    // `request` is empty on return when no such answer exists or the player is not found.
    std::optional<PlayerRow> loadPlayer(int64_t id, bool forUpdate, const std::string& requestId,
                                        std::optional<RequestRow>& request) override {
        static const std::string sql = withRequest("p.id = ?");
        // requestId is bound first because its '?' stands in the join condition, ahead of the one
        // in WHERE. The lock names p alone: PostgreSQL refuses FOR UPDATE on the nullable side of
        // an outer join.
        return playerAndRequest(
            c_.query(forUpdate && c_.postgres() ? SQL(sql + " FOR UPDATE OF p") : SQL(sql), {requestId, id}), requestId,
            request);
    }

    std::optional<PlayerRow> loadPlayerByUid(const std::string& uid, bool forUpdate, const std::string& requestId,
                                             std::optional<RequestRow>& request) override {
        static const std::string sql = withRequest("p.uid = ?");
        return playerAndRequest(
            c_.query(forUpdate && c_.postgres() ? SQL(sql + " FOR UPDATE OF p") : SQL(sql), {requestId, uid}),
            requestId, request);
    }

    // Writes the row only if it still has the version that was read. With p.version 7, the UPDATE
    // looks for version 7 and stores 8, and p.version becomes 8 to match. uid, invite_id and
    // created_at are not written.
    void updatePlayer(PlayerRow& p, int64_t now) override {
        static const std::string set = [] {
            std::string s = "wechat_name = ?, icon_url = ?, cur_level_id = ?, gold = ?, redpack = ?, client_data = ?, "
                            "updated_at = ?, version = version + 1";
            for (const auto& f : counterFields()) s += std::string(", ") + f.name + " = ?";
            return s;
        }();
        SqlParams params{p.wechatName, p.iconUrl, int64_t{p.curLevelID}, p.gold, p.redpack, p.clientData, now};
        counterParams(p.counters, counterFields(), params);
        // id and version come last because their '?' stand in WHERE, after those of the SET list.
        params.emplace_back(p.id);
        params.emplace_back(p.version);
        if (c_.postgres()) {
            // A row at another version fails the statement (division by zero), so that the write can go
            // out with the commit and still stop it.
            const Sql& checked = SQL("WITH u AS (UPDATE players SET " + set +
                                     " WHERE id = ? AND version = ? RETURNING 1) SELECT 1 / COUNT(*) FROM u");
            // Run through query because the statement as a whole is a SELECT. When it is queued, a
            // version mismatch shows up only later, with the next statement or the commit.
            if (!c_.defer(checked, params)) c_.query(checked, params);
        } else if (c_.exec(SQL("UPDATE players SET " + set + " WHERE id = ? AND version = ?"), params) != 1) {
            // 40001 is the SQLSTATE for a serialization failure. SqliteStore's runUnit takes it as
            // a sign that a row kept in memory was stale and runs the unit once more on the
            // database's rows.
            throw StorageError("the player changed meanwhile", "40001");
        }
        // Lets the same unit write this row again: a second update has to look for the version the
        // first one stored.
        ++p.version;
    }

    // Confirms that a row the unit relied on but did not change is still at the version read. It
    // fails in the same way as updatePlayer and leaves the version alone.
    void checkPlayer(const PlayerRow& p) override {
        const SqlParams params{p.id, p.version};
        if (c_.postgres()) {
            const Sql& checked = SQL("SELECT 1 / COUNT(*) FROM players WHERE id = ? AND version = ?");
            if (!c_.defer(checked, params)) c_.query(checked, params);
        } else if (c_.query(SQL("SELECT 1 FROM players WHERE id = ? AND version = ?"), params).empty()) {
            throw StorageError("the player changed meanwhile", "40001");
        }
    }

    // The insert's result is not needed, so it may be queued. r.id is ignored and not filled in.
    void appendLedger(const LedgerRow& r) override {
        const Sql& sql = SQL("INSERT INTO ledger (player_id, kind, currency, amount, balance_after, what, created_at) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)");
        const SqlParams params{r.playerId, int64_t{r.kind}, r.currency, r.amount, r.balanceAfter, r.what, r.createdAt};
        if (!c_.defer(sql, params)) c_.exec(sql, params);
    }

    // Newest entries first, at most `limit` of them.
    std::vector<LedgerRow> ledger(int64_t playerId, int limit) override {
        auto rows =
            c_.query(SQL("SELECT id, player_id, kind, currency, amount, balance_after, what, created_at FROM ledger "
                         "WHERE player_id = ? ORDER BY id DESC LIMIT ?"),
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

    // SUM over no rows is NULL; COALESCE makes it 0 for a player without entries in that currency.
    int64_t ledgerSum(int64_t playerId, const std::string& currency) override {
        auto rows = c_.query(SQL("SELECT COALESCE(SUM(amount), 0) FROM ledger WHERE player_id = ? AND currency = ?"),
                             {playerId, currency});
        return toInt(rows.at(0)[0]);
    }

    // True when the claim is new. On a connection that queues, true is provisional: the unit must
    // still commit for it to hold.
    bool claim(const std::string& scope, const std::string& key, int64_t playerId, int64_t now) override {
        const SqlParams params{scope, key, playerId, now};
        // The queued text has no ON CONFLICT on purpose. Nobody looks at its row count, so a
        // skipped insert would pass for a successful claim; a collision has to raise an error
        // instead. On the rerun defer declines, and the statement below reports the duplicate as
        // false.
        if (c_.defer(SQL("INSERT INTO claims (scope, claim_key, player_id, created_at) VALUES (?, ?, ?, ?)"), params,
                     false))
            return true; // a claim already made fails the unit, which then asks again
        return c_.exec(SQL("INSERT INTO claims (scope, claim_key, player_id, created_at) VALUES (?, ?, ?, ?) "
                           "ON CONFLICT DO NOTHING"),
                       params) == 1;
    }

    // False means the insert met a conflict and stored nothing; rewardCallback can then fetch the
    // row kept under that trans_id. It is not queued because the caller needs this answer at once.
    bool insertRewardCallback(const RewardCallbackRow& r) override {
        return c_.exec(SQL("INSERT INTO reward_callbacks (trans_id, player_id, placement, sent_at, total_after, "
                           "created_at) "
                           "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                       {r.transId, r.playerId, r.placement, r.sentAt, int64_t{r.totalAfter}, r.createdAt}) == 1;
    }

    std::optional<RewardCallbackRow> rewardCallback(const std::string& transId) override {
        auto rows = c_.query(
            SQL("SELECT trans_id, player_id, placement, sent_at, total_after, created_at FROM reward_callbacks "
                "WHERE trans_id = ?"),
            {transId});
        if (rows.empty()) return std::nullopt;
        const auto& r = rows[0];
        return RewardCallbackRow{toStr(r[0]), toInt(r[1]), toStr(r[2]), toInt(r[3]), static_cast<int32_t>(toInt(r[4])),
                                 toInt(r[5])};
    }

    // settled_at starts at 0 until setWithdrawalStatus gives it a time. w.id is ignored; the new
    // id is returned.
    int64_t insertWithdrawal(const WithdrawalRow& w) override {
        auto rows = c_.query(
            SQL("INSERT INTO withdrawals (player_id, tier_id, type, price, cost, status, created_at, settled_at, "
                "wechat_name, icon_url) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?) RETURNING id"),
            {w.playerId, int64_t{w.tierId}, int64_t{w.type}, w.price, w.cost, w.status, w.createdAt, w.wechatName,
             w.iconUrl});
        return toInt(rows.at(0)[0]);
    }

    // Oldest first, with the id deciding between withdrawals created at the same time. Rejected
    // ones are left out.
    std::vector<WithdrawalRow> playerWithdrawals(int64_t playerId) override {
        return list(SQL(std::string("SELECT ") + kWithdrawalCols +
                        " FROM withdrawals w JOIN players p ON p.id = w.player_id WHERE w.player_id = ? "
                        "AND w.status <> 'rejected' ORDER BY w.created_at, w.id"),
                    {playerId});
    }

    std::vector<WithdrawalRow> recentWithdrawals(int limit) override {
        return list(SQL(std::string("SELECT ") + kWithdrawalCols +
                        " FROM withdrawals w JOIN players p ON p.id = w.player_id WHERE w.status <> 'rejected' "
                        "ORDER BY w.id DESC LIMIT ?"),
                    {int64_t{limit}});
    }

    // Unlike the two lists above, this one does return rejected withdrawals when asked for that
    // status.
    std::vector<WithdrawalRow> withdrawalsByStatus(const std::string& status) override {
        return list(SQL(std::string("SELECT ") + kWithdrawalCols +
                        " FROM withdrawals w JOIN players p ON p.id = w.player_id WHERE w.status = ? ORDER BY w.id"),
                    {status});
    }

    std::optional<WithdrawalRow> loadWithdrawal(int64_t id, bool forUpdate) override {
        static const std::string sql = std::string("SELECT ") + kWithdrawalCols +
                                       " FROM withdrawals w JOIN players p ON p.id = w.player_id WHERE w.id = ?";
        // Locks the withdrawal only, so the joined player's row stays free for other transactions.
        auto rows = list(forUpdate && c_.postgres() ? SQL(sql + " FOR UPDATE OF w") : SQL(sql), {id});
        if (rows.empty()) return std::nullopt;
        return rows[0];
    }

    // Sets the status whatever it was before, and an unknown id changes nothing without an error.
    // A caller whose step depends on the old status has to read it first, with loadWithdrawal and
    // forUpdate.
    void setWithdrawalStatus(int64_t id, const std::string& status, int64_t now) override {
        c_.exec(SQL("UPDATE withdrawals SET status = ?, settled_at = ? WHERE id = ?"), {status, now, id});
    }

    void putSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAt) override {
        c_.exec(SQL("INSERT INTO sessions (token_hash, player_id, expires_at) VALUES (?, ?, ?)"),
                {tokenHash, playerId, expiresAt});
    }

    // A session ends at the very second of expires_at: one expiring at 100 is found at 99 but not
    // at 100. The deletes in purgeSessions and pruneExpired use <=, the exact complement.
    std::optional<SessionRow> sessionPlayer(const std::string& tokenHash, int64_t now) override {
        auto rows = c_.query(SQL("SELECT player_id, expires_at FROM sessions WHERE token_hash = ? AND expires_at > ?"),
                             {tokenHash, now});
        if (rows.empty()) return std::nullopt;
        return SessionRow{toInt(rows[0][0]), toInt(rows[0][1])};
    }

    void purgeSessions(int64_t playerId, int64_t now) override {
        const SqlParams params{playerId, now}; // spelt out: GCC 12 at -O3 warns falsely on the inline list
        c_.exec(SQL("DELETE FROM sessions WHERE player_id = ? AND expires_at <= ?"), params);
    }

    // Keeps the `keep` sessions that expire last and deletes the rest, returning their hashes.
    // With 5 sessions and keep 3, OFFSET skips the three latest and the other two go. token_hash
    // in the order makes the choice definite when expiry times are equal.
    std::vector<std::string> capSessions(int64_t playerId, int keep) override {
        // SQLite accepts OFFSET only after a LIMIT, hence the large one; it also bounds how many
        // sessions one call can remove.
        auto rows = c_.query(SQL("SELECT token_hash FROM sessions WHERE player_id = ? ORDER BY expires_at DESC, "
                                 "token_hash LIMIT 1000000 OFFSET ?"),
                             {playerId, int64_t{keep}});
        std::vector<std::string> gone;
        for (const auto& r : rows) {
            gone.push_back(toStr(r[0]));
            c_.exec(SQL("DELETE FROM sessions WHERE token_hash = ?"), {gone.back()});
        }
        return gone;
    }

    // Counts expired sessions too, as long as they have not been deleted.
    int64_t countSessions(int64_t playerId) override {
        return toInt(c_.query(SQL("SELECT COUNT(*) FROM sessions WHERE player_id = ?"), {playerId}).at(0)[0]);
    }

    std::optional<RequestRow> findRequest(int64_t playerId, const std::string& requestId) override {
        auto rows = c_.query(SQL("SELECT body_hash, status, answer, created_at FROM requests WHERE player_id = ? AND "
                                 "request_id = ?"),
                             {playerId, requestId});
        if (rows.empty()) return std::nullopt;
        const auto& r = rows[0];
        return RequestRow{playerId, requestId, toStr(r[0]), static_cast<int>(toInt(r[1])), toStr(r[2]), toInt(r[3])};
    }

    // Works as claim does: the queued text must fail on a duplicate, while the direct one returns
    // false and keeps the first answer.
    bool putRequest(const RequestRow& r) override {
        const SqlParams params{r.playerId, r.requestId, r.bodyHash, int64_t{r.status}, r.answer, r.createdAt};
        if (c_.defer(SQL("INSERT INTO requests (player_id, request_id, body_hash, status, answer, created_at) VALUES "
                         "(?, ?, ?, ?, ?, ?)"),
                     params, false))
            return true; // an id already kept fails the unit, which then asks again
        return c_.exec(SQL("INSERT INTO requests (player_id, request_id, body_hash, status, answer, created_at) VALUES "
                           "(?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                       params) == 1;
    }

    // The two bounds differ: a session expiring exactly at `now` goes, a request created exactly
    // at requestsBefore stays.
    void pruneExpired(int64_t now, int64_t requestsBefore) override {
        c_.exec(SQL("DELETE FROM sessions WHERE expires_at <= ?"), {now});
        c_.exec(SQL("DELETE FROM requests WHERE created_at < ?"), {requestsBefore});
    }

    void insertRating(const std::string& pkg, const std::string& platform, const std::string& version, int score,
                      const std::string& msg, int64_t now) override {
        c_.exec(SQL("INSERT INTO ratings (pkg, platform, version, score, msg, created_at) VALUES (?, ?, ?, ?, ?, ?)"),
                {pkg, platform, version, int64_t{score}, msg, now});
    }

private:
    // The request id is tested in the join condition, not in WHERE: there it would drop the
    // player's row whenever no answer is kept, and the player would seem not to exist.
    static std::string withRequest(const char* where) {
        return "SELECT " + kPlayerColsOfP() +
               ", r.body_hash, r.status, r.answer, r.created_at FROM players p LEFT JOIN requests r ON "
               "r.player_id = p.id AND r.request_id = ? WHERE " +
               where;
    }

    static std::optional<PlayerRow> playerAndRequest(const std::vector<SqlRow>& rows, const std::string& requestId,
                                                     std::optional<RequestRow>& request) {
        // Cleared first so that a value left by the caller cannot be taken for a kept answer when
        // no player is found.
        request.reset();
        if (rows.empty()) return std::nullopt;
        PlayerRow p = playerFrom(rows[0]);
        const SqlRow& r = rows[0];
        // The request's four columns follow the player's: body_hash, status, answer and created_at
        // at offsets 0 to 3 from here.
        const size_t kPlayerColCount = playerColCount();
        if (r[kPlayerColCount]) // body_hash is NOT NULL: a kept answer
            request = RequestRow{p.id,
                                 requestId,
                                 toStr(r[kPlayerColCount]),
                                 static_cast<int>(toInt(r[kPlayerColCount + 1])),
                                 toStr(r[kPlayerColCount + 2]),
                                 toInt(r[kPlayerColCount + 3])};
        return p;
    }

    // Shared by the withdrawal queries; the statement must select kWithdrawalCols and nothing
    // before them.
    std::vector<WithdrawalRow> list(const Sql& sql, const SqlParams& params) {
        std::vector<WithdrawalRow> out;
        for (const auto& r : c_.query(sql, params)) out.push_back(withdrawalFrom(r));
        return out;
    }

    SqlConn& c_;
};

} // namespace

#undef SQL

// The connection stays the caller's and has to live longer than the returned Tx.
std::unique_ptr<Tx> makeSqlTx(SqlConn& conn) { return std::make_unique<SqlTx>(conn); }

} // namespace popgrove::server
