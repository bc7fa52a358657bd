// Versioned schema. A migration is never edited once shipped: changes go into a new version.
#include "economy/PlayerState.h"
#include "storage/SqlConn.h"

namespace popgrove::server {
namespace {

// The counters' JSON text of versions 1..3 into their columns of version 4. Only the fields that
// version 4 added: counterFields() grows at its end, and later columns come with later versions.
constexpr size_t kCountersOfVersion4 = 32;

// Moves each player's counters out of the JSON text and into their own columns. It runs as the
// convert step of version 4, after that version's SQL has added the columns and before the version
// is recorded, so both the old text and the new columns exist while it works. It opens no
// transaction of its own and relies on the caller's to undo a half-finished run.
void countersIntoColumns(SqlConn& conn) {
    // The UPDATE below takes its column names from these entries, so they must keep matching the
    // names in the SQL of version 4. Renaming one of the first 32, or inserting a field among
    // them, would break the upgrade of a database still at version 3 that has players. A 33rd
    // field appended at the end is cut off here, because its column does not exist yet.
    const auto fields = counterFields().first(kCountersOfVersion4);
    std::string set;
    // Two fields named day and spinNum give "day = ?, spinNum = ?". The names go in unquoted, as
    // in the ALTER TABLE text, so PostgreSQL folds both to the same lower-case column; quoting
    // them in one place only would make the lookup fail there.
    for (const auto& f : fields) set += std::string(set.empty() ? "" : ", ") + f.name + " = ?";
    // Holds 33 placeholders: 32 counters, then the id. The players column named version is not
    // among them and keeps its default of 0.
    const std::string update = "UPDATE players SET " + set + " WHERE id = ?";
    // The query hands back all rows as a vector before the first UPDATE runs, so the writes cannot
    // disturb the reading, but the whole table's counters are in memory at once. A new database
    // has no players, and the loop is then skipped.
    for (const auto& row : conn.query("SELECT id, counters FROM players")) {
        SqlParams params;
        // The values must come in the order of fields, one for each, since placeholders are bound
        // by position. Both selected columns are NOT NULL in version 1, so the fallbacks "{}" and
        // "0" only keep the optional access well defined.
        counterParams(parseCounters(row[1].value_or("{}")), fields, params);
        // Must be appended last, to land on the placeholder of the WHERE clause.
        params.emplace_back(std::stoll(row[0].value_or("0")));
        conn.exec(update, params);
    }
    // Has to follow the loop, as the text is the only source of the values. If parsing or an
    // UPDATE throws, this is not reached and the old column stays.
    conn.exec("ALTER TABLE players DROP COLUMN counters");
}

} // namespace

// The list must stay in ascending order of version: applyMigrations walks it once from front to
// back, and latestSchemaVersion reads its last entry. An entry holds the version, the SQLite text,
// the PostgreSQL text and an optional conversion in C++; the two texts must describe the same
// tables.
const std::vector<Migration>& migrations() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The dialects differ in integer width: INTEGER holds 64 bits in SQLite but 32 in
    // PostgreSQL, which therefore needs BIGINT for ids, balances and millisecond times. SQLite
    // also adds one column per ALTER TABLE, where PostgreSQL takes the whole list in one
    // statement.
    static const std::vector<Migration> all = {
        {1,
         R"(
CREATE TABLE players (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid TEXT NOT NULL UNIQUE,
  invite_id TEXT NOT NULL UNIQUE,
  wechat_name TEXT NOT NULL DEFAULT '',
  icon_url TEXT NOT NULL DEFAULT '',
  cur_level_id INTEGER NOT NULL DEFAULT 1,
  gold INTEGER NOT NULL DEFAULT 0 CHECK (gold >= 0),
  redpack INTEGER NOT NULL DEFAULT 0 CHECK (redpack >= 0),
  counters TEXT NOT NULL,
  client_data TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL);
CREATE TABLE identities (identity TEXT PRIMARY KEY, player_id INTEGER NOT NULL REFERENCES players(id));
CREATE TABLE ledger (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id INTEGER NOT NULL REFERENCES players(id),
  kind INTEGER NOT NULL,
  currency TEXT NOT NULL,
  amount INTEGER NOT NULL,
  balance_after INTEGER NOT NULL CHECK (balance_after >= 0),
  what TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX ledger_player ON ledger(player_id, id);
CREATE TABLE claims (
  scope TEXT NOT NULL, claim_key TEXT NOT NULL, player_id INTEGER NOT NULL, created_at INTEGER NOT NULL,
  PRIMARY KEY (scope, claim_key));
CREATE TABLE withdrawals (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id INTEGER NOT NULL REFERENCES players(id),
  tier_id INTEGER NOT NULL,
  type INTEGER NOT NULL,
  price TEXT NOT NULL,
  cost INTEGER NOT NULL,
  status TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  settled_at INTEGER NOT NULL,
  wechat_name TEXT NOT NULL,
  icon_url TEXT NOT NULL);
CREATE INDEX withdrawals_player ON withdrawals(player_id, created_at);
CREATE INDEX withdrawals_status ON withdrawals(status, id);
CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id INTEGER NOT NULL, expires_at INTEGER NOT NULL);
CREATE INDEX sessions_player ON sessions(player_id);
CREATE TABLE ratings (
  id INTEGER PRIMARY KEY AUTOINCREMENT, pkg TEXT NOT NULL, platform TEXT NOT NULL, version TEXT NOT NULL,
  score INTEGER NOT NULL, msg TEXT NOT NULL, created_at INTEGER NOT NULL);
)",
         R"(
CREATE TABLE players (
  id BIGSERIAL PRIMARY KEY,
  uid TEXT NOT NULL UNIQUE,
  invite_id TEXT NOT NULL UNIQUE,
  wechat_name TEXT NOT NULL DEFAULT '',
  icon_url TEXT NOT NULL DEFAULT '',
  cur_level_id INTEGER NOT NULL DEFAULT 1,
  gold BIGINT NOT NULL DEFAULT 0 CHECK (gold >= 0),
  redpack BIGINT NOT NULL DEFAULT 0 CHECK (redpack >= 0),
  counters TEXT NOT NULL,
  client_data TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  updated_at BIGINT NOT NULL);
CREATE TABLE identities (identity TEXT PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES players(id));
CREATE TABLE ledger (
  id BIGSERIAL PRIMARY KEY,
  player_id BIGINT NOT NULL REFERENCES players(id),
  kind INTEGER NOT NULL,
  currency TEXT NOT NULL,
  amount BIGINT NOT NULL,
  balance_after BIGINT NOT NULL CHECK (balance_after >= 0),
  what TEXT NOT NULL,
  created_at BIGINT NOT NULL);
CREATE INDEX ledger_player ON ledger(player_id, id);
CREATE TABLE claims (
  scope TEXT NOT NULL, claim_key TEXT NOT NULL, player_id BIGINT NOT NULL, created_at BIGINT NOT NULL,
  PRIMARY KEY (scope, claim_key));
CREATE TABLE withdrawals (
  id BIGSERIAL PRIMARY KEY,
  player_id BIGINT NOT NULL REFERENCES players(id),
  tier_id INTEGER NOT NULL,
  type INTEGER NOT NULL,
  price TEXT NOT NULL,
  cost BIGINT NOT NULL,
  status TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  settled_at BIGINT NOT NULL,
  wechat_name TEXT NOT NULL,
  icon_url TEXT NOT NULL);
CREATE INDEX withdrawals_player ON withdrawals(player_id, created_at);
CREATE INDEX withdrawals_status ON withdrawals(status, id);
CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, player_id BIGINT NOT NULL, expires_at BIGINT NOT NULL);
CREATE INDEX sessions_player ON sessions(player_id);
CREATE TABLE ratings (
  id BIGSERIAL PRIMARY KEY, pkg TEXT NOT NULL, platform TEXT NOT NULL, version TEXT NOT NULL,
  score INTEGER NOT NULL, msg TEXT NOT NULL, created_at BIGINT NOT NULL);
)"},
        {2,
         R"(
CREATE TABLE reward_callbacks (
  trans_id TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id),
  placement TEXT NOT NULL,
  sent_at INTEGER NOT NULL,
  total_after INTEGER NOT NULL,
  created_at INTEGER NOT NULL);
)",
         R"(
CREATE TABLE reward_callbacks (
  trans_id TEXT PRIMARY KEY,
  player_id BIGINT NOT NULL REFERENCES players(id),
  placement TEXT NOT NULL,
  sent_at BIGINT NOT NULL,
  total_after INTEGER NOT NULL,
  created_at BIGINT NOT NULL);
)"},
        {3,
         R"(
CREATE TABLE requests (
  player_id INTEGER NOT NULL REFERENCES players(id),
  request_id TEXT NOT NULL,
  body_hash TEXT NOT NULL,
  status INTEGER NOT NULL,
  answer TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, request_id));
CREATE INDEX requests_created ON requests(created_at);
CREATE INDEX sessions_expiry ON sessions(expires_at);
)",
         R"(
CREATE TABLE requests (
  player_id BIGINT NOT NULL REFERENCES players(id),
  request_id TEXT NOT NULL,
  body_hash TEXT NOT NULL,
  status INTEGER NOT NULL,
  answer TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, request_id));
CREATE INDEX requests_created ON requests(created_at);
CREATE INDEX sessions_expiry ON sessions(expires_at);
)"},
        {4,
         R"(
ALTER TABLE players ADD COLUMN version INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN day INTEGER NOT NULL DEFAULT -2305843009213693952;
ALTER TABLE players ADD COLUMN spinNum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN spinGoldDay INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN spinRedDay INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN treeDayNum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN orderSaleDayNum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN videoRedpackDayNum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN levelDayNum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN boxPaidDay INTEGER NOT NULL DEFAULT -2305843009213693952;
ALTER TABLE players ADD COLUMN treeStreak INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN treeRestUntilMs INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN treeRestFromMs INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN treeLastMs INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN orderCompletedTotal INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN orderLastMs INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN inviteFriendNum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN totalVideoNum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN videosCounted INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN videoRedpackPaid INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN videoDay INTEGER NOT NULL DEFAULT -2305843009213693952;
ALTER TABLE players ADD COLUMN videoDayNum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN videoPrevNum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN enterGameTimes INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN levelTatMs INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN signList TEXT NOT NULL DEFAULT '[]';
ALTER TABLE players ADD COLUMN signStreakDay INTEGER NOT NULL DEFAULT -2305843009213693952;
ALTER TABLE players ADD COLUMN loginStreakDay INTEGER NOT NULL DEFAULT -2305843009213693952;
ALTER TABLE players ADD COLUMN spinVideoNum INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN videoPrevDay INTEGER NOT NULL DEFAULT -2305843009213693952;
ALTER TABLE players ADD COLUMN prevActiveDay INTEGER NOT NULL DEFAULT -2305843009213693952;
ALTER TABLE players ADD COLUMN boxPaidVideoDay INTEGER NOT NULL DEFAULT -2305843009213693952;
ALTER TABLE players ADD COLUMN seenMs INTEGER NOT NULL DEFAULT 0;
)",
         R"(
ALTER TABLE players ADD COLUMN version BIGINT NOT NULL DEFAULT 0,
  ADD COLUMN day BIGINT NOT NULL DEFAULT -2305843009213693952,
  ADD COLUMN spinNum INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN spinGoldDay BIGINT NOT NULL DEFAULT 0,
  ADD COLUMN spinRedDay BIGINT NOT NULL DEFAULT 0,
  ADD COLUMN treeDayNum INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN orderSaleDayNum INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN videoRedpackDayNum INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN levelDayNum INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN boxPaidDay BIGINT NOT NULL DEFAULT -2305843009213693952,
  ADD COLUMN treeStreak INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN treeRestUntilMs BIGINT NOT NULL DEFAULT 0,
  ADD COLUMN treeRestFromMs BIGINT NOT NULL DEFAULT 0,
  ADD COLUMN treeLastMs BIGINT NOT NULL DEFAULT 0,
  ADD COLUMN orderCompletedTotal INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN orderLastMs BIGINT NOT NULL DEFAULT 0,
  ADD COLUMN inviteFriendNum INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN totalVideoNum INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN videosCounted INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN videoRedpackPaid INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN videoDay BIGINT NOT NULL DEFAULT -2305843009213693952,
  ADD COLUMN videoDayNum INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN videoPrevNum INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN enterGameTimes INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN levelTatMs BIGINT NOT NULL DEFAULT 0,
  ADD COLUMN signList TEXT NOT NULL DEFAULT '[]',
  ADD COLUMN signStreakDay BIGINT NOT NULL DEFAULT -2305843009213693952,
  ADD COLUMN loginStreakDay BIGINT NOT NULL DEFAULT -2305843009213693952,
  ADD COLUMN spinVideoNum INTEGER NOT NULL DEFAULT 0,
  ADD COLUMN videoPrevDay BIGINT NOT NULL DEFAULT -2305843009213693952,
  ADD COLUMN prevActiveDay BIGINT NOT NULL DEFAULT -2305843009213693952,
  ADD COLUMN boxPaidVideoDay BIGINT NOT NULL DEFAULT -2305843009213693952,
  ADD COLUMN seenMs BIGINT NOT NULL DEFAULT 0;
)",
         countersIntoColumns},
    };
    return all;
}

// Tells how far the database has been migrated, 0 when nothing was applied. It may write even when
// only asked for the version, since it creates the bookkeeping table if needed.
int schemaVersion(SqlConn& conn) {
    conn.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    // The table gets one row per applied migration, so after versions 1 to 4 the maximum is 4.
    auto rows = conn.query("SELECT MAX(version) FROM schema_version");
    // MAX over an empty table still returns one row, holding NULL; that is the usual case for a
    // new database.
    if (rows.empty() || !rows[0][0]) return 0;
    return std::stoi(*rows[0][0]);
}

// Brings the schema up to the newest version and returns the version reached. A database at 2
// skips entries 1 and 2, runs 3 and 4 and returns 4; one already at 4 runs nothing. It neither
// locks nor opens a transaction: on PostgreSQL migrateWith does both around it, so a failure
// undoes the entire pass.
int applyMigrations(SqlConn& conn) {
    int v = schemaVersion(conn);
    for (const auto& m : migrations()) {
        // With v raised after each step, an entry placed behind a higher version would be skipped
        // without notice.
        if (m.version <= v) continue;
        // Sent without parameters because the text holds several statements: libpq accepts that in
        // PQexec but not in a parameterised call.
        conn.exec(conn.postgres() ? m.postgres : m.sqlite);
        // Needs the columns just added, so it cannot run before the SQL.
        if (m.convert) m.convert(conn);
        // Recorded last, so that a step whose SQL or conversion threw is not counted as applied.
        conn.exec("INSERT INTO schema_version (version) VALUES (?)", {int64_t{m.version}});
        v = m.version;
    }
    return v;
}

// PgStore refuses to start when the database is below this number.
int latestSchemaVersion() { return migrations().back().version; }

} // namespace popgrove::server
