// Versioned schema. A migration is never edited once shipped: changes go into a new version.
#include "storage/SqlConn.h"

namespace popgrove::server {

const std::vector<Migration>& migrations() {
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
    };
    return all;
}

int schemaVersion(SqlConn& conn) {
    conn.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto rows = conn.query("SELECT MAX(version) FROM schema_version");
    if (rows.empty() || !rows[0][0]) return 0;
    return std::stoi(*rows[0][0]);
}

int applyMigrations(SqlConn& conn) {
    int v = schemaVersion(conn);
    for (const auto& m : migrations()) {
        if (m.version <= v) continue;
        conn.exec(conn.postgres() ? m.postgres : m.sqlite);
        conn.exec("INSERT INTO schema_version (version) VALUES (?)", {int64_t{m.version}});
        v = m.version;
    }
    return v;
}

int latestSchemaVersion() { return migrations().back().version; }

} // namespace popgrove::server
