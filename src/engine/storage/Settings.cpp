#include "engine/storage/Settings.h"

#include "engine/storage/Paths.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

enum Kind { kInt = 0, kString = 1 };

struct Store {
    sqlite3* db = nullptr;
    ~Store() { close(); }
    void close() {
        if (db) sqlite3_close(db);
        db = nullptr;
    }
};

Store& store() {
    static Store s;
    return s;
}

sqlite3* db() {
    if (!store().db) Settings::Open(Paths::DataDir() / "settings.db");
    return store().db;
}

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db(), sql, -1, &raw, nullptr) != SQLITE_OK)
        spdlog::error("settings store: {}", sqlite3_errmsg(db()));
    return Statement(raw, &sqlite3_finalize);
}

void bindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void write(const std::string& key, Kind kind, const std::string* text, int number) {
    auto s = prepare("INSERT INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, sval = excluded.sval");
    if (!s) return;
    bindText(s.get(), 1, key);
    sqlite3_bind_int(s.get(), 2, kind);
    sqlite3_bind_int64(s.get(), 3, number);
    if (text) bindText(s.get(), 4, *text);
    else sqlite3_bind_null(s.get(), 4);
    if (sqlite3_step(s.get()) != SQLITE_DONE) spdlog::error("settings store: cannot save '{}': {}", key, sqlite3_errmsg(db()));
}

// The stored row of `key` when it holds `kind`.
Statement read(const std::string& key, Kind kind) {
    auto s = prepare("SELECT ival, sval FROM prefs WHERE key = ?1 AND kind = ?2");
    if (!s) return s;
    bindText(s.get(), 1, key);
    sqlite3_bind_int(s.get(), 2, kind);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return Statement(nullptr, &sqlite3_finalize);
    return s;
}

} // namespace

namespace {

// Damage, as opposed to a store that is merely busy, locked or unreachable.
bool isDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

struct OpenFailure : std::runtime_error {
    OpenFailure(const std::string& what, bool damaged_) : std::runtime_error(what), damaged(damaged_) {}
    bool damaged;
};

void execOrThrow(sqlite3* handle, const char* sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(handle, sql, nullptr, nullptr, &error);
    if (code == SQLITE_OK) return;
    std::string message = error ? error : sqlite3_errstr(code);
    sqlite3_free(error);
    throw OpenFailure("settings store: " + message, isDamage(sqlite3_extended_errcode(handle) & 0xff));
}

// "ok", or the first problem quick_check found.
std::string quickCheck(sqlite3* handle) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &raw, nullptr);
    Statement s(raw, &sqlite3_finalize);
    if (code == SQLITE_OK) code = sqlite3_step(s.get());
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        return text ? text : "";
    }
    if (isDamage(code & 0xff)) return sqlite3_errmsg(handle);
    throw OpenFailure(std::string("settings store: ") + sqlite3_errmsg(handle), false);
}

sqlite3* openStore(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
        const bool damaged = handle && isDamage(sqlite3_errcode(handle));
        sqlite3_close(handle);
        throw OpenFailure("settings store: cannot open " + file.string() + ": " + message, damaged);
    }
    try {
        sqlite3_busy_timeout(handle, 2000);
        // WAL with synchronous=NORMAL: a commit is one append to the log, without an fsync, so a
        // write costs tens of microseconds on the frame thread instead of milliseconds. A committed
        // write survives a crash (or kill) of the process, since it is in the kernel's hands when
        // the call returns; only a power cut or an OS crash can lose the last commits, and even
        // then the store stays consistent (never half a value). What must survive a power cut too
        // is made durable with Settings::Sync at the moments that matter (record saves, exit).
        execOrThrow(handle, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        if (const std::string check = quickCheck(handle); check != "ok") throw OpenFailure("settings store: " + check, true);
        execOrThrow(handle, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, sval TEXT);");
    } catch (...) {
        sqlite3_close(handle);
        throw;
    }
    return handle;
}

// Moves a damaged store (and its log files) aside under a time-stamped name; the new name.
std::filesystem::path keepAside(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path aside;
    std::error_code ec;
    for (int n = 0;; ++n) {
        aside = file;
        aside += n == 0 ? fmt::format(".damaged-{}", stamp) : fmt::format(".damaged-{}-{}", stamp, n);
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) throw std::runtime_error(fmt::format("settings store: cannot move the damaged {} aside: {}", file.string(), ec.message()));
    for (const char* suffix : {"-wal", "-shm"}) {
        auto from = file, to = aside;
        from += suffix, to += suffix;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
    }
    return aside;
}

} // namespace

void Settings::Open(const std::filesystem::path& file) {
    Close();
    try {
        store().db = openStore(file);
    } catch (const OpenFailure& failure) {
        if (!failure.damaged) throw std::runtime_error(failure.what());
        const auto aside = keepAside(file);
        spdlog::error("{} ({}); it is kept as {} and the game starts with fresh settings", failure.what(), file.string(),
                      aside.string());
        store().db = openStore(file);
    }
}

void Settings::Sync() {
    if (!store().db) return;
    // A full checkpoint syncs the log and copies it into the database file.
    if (sqlite3_wal_checkpoint_v2(store().db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK)
        spdlog::warn("settings store: cannot sync: {}", sqlite3_errmsg(store().db));
}

void Settings::Close() {
    Sync();
    store().close();
}

int Settings::GetInt(const std::string& key, int defaultValue) {
    auto s = read(key, kInt);
    return s ? static_cast<int>(sqlite3_column_int64(s.get(), 0)) : defaultValue;
}

void Settings::SetInt(const std::string& key, int value) { write(key, kInt, nullptr, value); }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    auto s = read(key, kString);
    if (!s) return defaultValue;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 1))) : std::string();
}

void Settings::SetString(const std::string& key, const std::string& value) { write(key, kString, &value, 0); }

bool Settings::HasKey(const std::string& key) {
    auto s = prepare("SELECT 1 FROM prefs WHERE key = ?1");
    if (!s) return false;
    bindText(s.get(), 1, key);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}

void Settings::DeleteKey(const std::string& key) {
    auto s = prepare("DELETE FROM prefs WHERE key = ?1");
    if (!s) return;
    bindText(s.get(), 1, key);
    sqlite3_step(s.get());
}

void Settings::DeleteAll() {
    auto s = prepare("DELETE FROM prefs");
    if (s) sqlite3_step(s.get());
}

} // namespace engine
