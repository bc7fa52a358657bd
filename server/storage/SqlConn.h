#pragma once
// Private to storage/: one database connection as the shared SQL code sees it. Parameters are bound,
// never spliced into the text; '?' placeholders are rewritten to $n for PostgreSQL. Every value comes
// back as text (or nullopt for NULL).

#include "storage/Store.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace popgrove::server {

using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using SqlParams = std::vector<SqlValue>;
using SqlRow = std::vector<std::optional<std::string>>;

// A statement each connection prepares once and then finds by its number, drawn at construction:
// declare them static (one object per text), never per call.
class Sql {
public:
    explicit Sql(std::string text);
    const std::string& text() const { return text_; }
    size_t id() const { return id_; }

private:
    std::string text_;
    size_t id_;
};

class SqlConn {
public:
    virtual ~SqlConn() = default;
    // Returns the number of rows an INSERT, UPDATE or DELETE changed (meaningless for other statements).
    virtual int64_t exec(const Sql& sql, const SqlParams& params = {}) = 0;
    virtual std::vector<SqlRow> query(const Sql& sql, const SqlParams& params = {}) = 0;
    // Texts run once (migrations, set-up): parsed on each call, scripts of several statements allowed
    // when there are no parameters.
    virtual int64_t exec(std::string_view sql, const SqlParams& params = {}) = 0;
    virtual std::vector<SqlRow> query(std::string_view sql, const SqlParams& params = {}) = 0;
    virtual bool postgres() const = 0;
    // Queues a write whose answer the caller does not need, to go out with the next statement or the
    // commit; false when this connection runs it at once instead (the caller then runs it). `certain`
    // writes cannot fail but by a fault; the others are expected to succeed (an insert that would
    // collide) and, when one does not, the unit fails retryably and runs again with them not queued.
    virtual bool defer(const Sql&, const SqlParams&, bool /*certain*/ = true) { return false; }
};

// The Tx operations written once in SQL both backends accept.
std::unique_ptr<Tx> makeSqlTx(SqlConn& conn);

struct Migration {
    int version;
    const char* sqlite;
    const char* postgres;
    // Run after the texts, on either backend: moves data the texts cannot.
    void (*convert)(SqlConn&) = nullptr;
};
// The values of the counters' columns `fields` (signList's as "[1,2,3]"), appended to `params`.
void counterParams(const Counters& c, std::span<const CounterField> fields, SqlParams& params);
const std::vector<Migration>& migrations();
// Current schema version (0 for an empty database); creates the version table when missing.
int schemaVersion(SqlConn& conn);
// Applies every migration above the current version inside the caller's transaction.
int applyMigrations(SqlConn& conn);

std::unique_ptr<Store> openSqliteStore(const std::string& path, bool migrate);
std::unique_ptr<Store> openPgStore(const std::string& url, int poolSize, bool migrate);
int migrateSqlite(const std::string& path);
int migratePg(const std::string& url);

} // namespace popgrove::server
