/*
 * Picks the storage backend by the scheme of the database URL, for opening a store or only
 * migrating its database, and gives the callback-based submit a blocking form.
 */
#include "storage/SqlConn.h"

#include <future>

namespace popgrove::server {
namespace {

bool isPg(const std::string& url) { return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0; }

// "sqlite:data/game.db" gives "data/game.db"; the prefix is 7 characters long.
std::string sqlitePath(const std::string& url) {
    if (url.rfind("sqlite:", 0) != 0) throw StorageError("unknown database URL (sqlite:PATH or postgresql://...)");
    std::string p = url.substr(7);
    if (p.empty()) throw StorageError("sqlite: URL without a path");
    return p;
}

} // namespace

// The callback refers to the local promise, so the wait below must come before returning. A failed
// commit becomes a StorageError.
void Store::runSync(const Work& work) {
    std::promise<bool> done;
    auto f = done.get_future();
    submit(work, [&done](bool ok) { done.set_value(ok); });
    if (!f.get()) throw StorageError("the unit of work did not commit");
}

std::unique_ptr<Store> openStore(const std::string& url, int poolSize, bool migrate) {
    if (isPg(url)) return openPgStore(url, poolSize, migrate);
    // SQLite takes no pool size, so poolSize has no effect here.
    return openSqliteStore(sqlitePath(url), migrate);
}

int migrateDatabase(const std::string& url) {
    if (isPg(url)) return migratePg(url);
    return migrateSqlite(sqlitePath(url));
}

} // namespace popgrove::server
