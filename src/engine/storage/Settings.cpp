#include "engine/storage/Settings.h"

#include "engine/storage/Paths.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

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

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("settings store: " + message);
    }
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

void Settings::Open(const std::filesystem::path& file) {
    Close();
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
        sqlite3_close(handle);
        throw std::runtime_error("settings store: cannot open " + file.string() + ": " + message);
    }
    store().db = handle;
    sqlite3_busy_timeout(handle, 2000);
    // WAL with full sync: a committed write survives a crash of the process or the machine.
    exec(handle, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, sval TEXT);");
}

void Settings::Close() { store().close(); }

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
