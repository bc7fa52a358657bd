// SQLite backend: one connection owned by one writer thread. Queued work is committed in groups (one
// transaction, one fsync for many requests), each unit of work inside its own savepoint so that a
// failing one is rolled back alone. WAL with synchronous=FULL: an acknowledged unit survives a crash.
#include "storage/SqlConn.h"

#include <sqlite3.h>
#include <spdlog/spdlog.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace popgrove::server {
namespace {

constexpr size_t kMaxGroup = 512;

class SqliteConn final : public SqlConn {
public:
    explicit SqliteConn(const std::string& path) {
        if (auto dir = std::filesystem::path(path).parent_path(); !dir.empty())
            std::filesystem::create_directories(dir);
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string m = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StorageError("cannot open " + path + ": " + m);
        }
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec("PRAGMA foreign_keys=ON");
    }
    ~SqliteConn() override {
        for (auto& [sql, st] : cache_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }

    void exec(std::string_view sql, const SqlParams& params = {}) override {
        if (params.empty() && !cacheable(sql)) {
            char* err = nullptr;
            std::string text(sql);
            if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
                std::string m = err ? err : "error";
                sqlite3_free(err);
                throw StorageError(m);
            }
            return;
        }
        run(sql, params, nullptr);
    }

    std::vector<SqlRow> query(std::string_view sql, const SqlParams& params = {}) override {
        std::vector<SqlRow> rows;
        run(sql, params, &rows);
        return rows;
    }

    bool postgres() const override { return false; }

private:
    // Statements with placeholders are prepared once and kept.
    static bool cacheable(std::string_view sql) { return sql.find('?') != std::string_view::npos; }

    sqlite3_stmt* prepare(std::string_view sql) {
        std::string key(sql);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, key.c_str(), static_cast<int>(key.size()), &st, nullptr) != SQLITE_OK)
            throw StorageError(std::string("prepare: ") + sqlite3_errmsg(db_));
        cache_.emplace(std::move(key), st);
        return st;
    }

    void run(std::string_view sql, const SqlParams& params, std::vector<SqlRow>* rows) {
        sqlite3_stmt* st = prepare(sql);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        for (size_t i = 0; i < params.size(); ++i) {
            int idx = static_cast<int>(i + 1);
            const auto& v = params[i];
            if (std::holds_alternative<std::nullptr_t>(v)) sqlite3_bind_null(st, idx);
            else if (auto* n = std::get_if<int64_t>(&v)) sqlite3_bind_int64(st, idx, *n);
            else if (auto* d = std::get_if<double>(&v)) sqlite3_bind_double(st, idx, *d);
            else {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_text(st, idx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        for (;;) {
            int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                std::string m = sqlite3_errmsg(db_);
                sqlite3_reset(st);
                throw StorageError(m);
            }
            if (!rows) continue;
            int n = sqlite3_column_count(st);
            SqlRow row;
            row.reserve(static_cast<size_t>(n));
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_NULL) row.emplace_back(std::nullopt);
                else row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            }
            rows->push_back(std::move(row));
        }
        sqlite3_reset(st);
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

class SqliteStore final : public Store {
public:
    SqliteStore(const std::string& path, bool migrate) : conn_(path) {
        conn_.exec("BEGIN IMMEDIATE");
        try {
            int v = migrate ? applyMigrations(conn_) : schemaVersion(conn_);
            conn_.exec("COMMIT");
            if (v < latestSchemaVersion())
                throw StorageError("database schema is at version " + std::to_string(v) + ", run `popgrove-server migrate`");
        } catch (...) {
            try { conn_.exec("ROLLBACK"); } catch (...) {}
            throw;
        }
        tx_ = makeSqlTx(conn_);
        writer_ = std::thread([this] { loop(); });
    }
    ~SqliteStore() override { stop(); }

    void submit(Work work, Done done) override {
        {
            std::lock_guard lock(mu_);
            if (!stopping_) {
                queue_.push_back({std::move(work), std::move(done)});
                cv_.notify_one();
                return;
            }
        }
        if (done) done(false);
    }

    void stop() override {
        {
            std::lock_guard lock(mu_);
            if (stopping_ && !writer_.joinable()) return;
            stopping_ = true;
            cv_.notify_all();
        }
        if (writer_.joinable()) writer_.join();
    }

    std::string backendName() const override { return "sqlite"; }

private:
    struct Item {
        Work work;
        Done done;
    };

    void loop() {
        std::vector<Item> group;
        std::vector<char> ok;
        for (;;) {
            {
                std::unique_lock lock(mu_);
                cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;  // stopping with nothing left
                while (!queue_.empty() && group.size() < kMaxGroup) {
                    group.push_back(std::move(queue_.front()));
                    queue_.pop_front();
                }
            }
            ok.assign(group.size(), 0);
            bool committed = false;
            try {
                conn_.exec("BEGIN IMMEDIATE");
                for (size_t i = 0; i < group.size(); ++i) {
                    conn_.exec("SAVEPOINT unit");
                    try {
                        group[i].work(*tx_);
                        conn_.exec("RELEASE unit");
                        ok[i] = 1;
                    } catch (const std::exception& e) {
                        spdlog::warn("[storage] unit of work rolled back: {}", e.what());
                        conn_.exec("ROLLBACK TO unit");
                        conn_.exec("RELEASE unit");
                    }
                }
                conn_.exec("COMMIT");
                committed = true;
            } catch (const std::exception& e) {
                spdlog::error("[storage] group commit failed: {}", e.what());
                try { conn_.exec("ROLLBACK"); } catch (...) {}
            }
            for (size_t i = 0; i < group.size(); ++i)
                if (group[i].done) group[i].done(committed && ok[i]);
            group.clear();
        }
    }

    SqliteConn conn_;
    std::unique_ptr<Tx> tx_;
    std::mutex mu_;
    std::condition_variable cv_;
    std::deque<Item> queue_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::string& path, bool migrate) {
    return std::make_unique<SqliteStore>(path, migrate);
}

int migrateSqlite(const std::string& path) {
    SqliteConn conn(path);
    conn.exec("BEGIN IMMEDIATE");
    try {
        int v = applyMigrations(conn);
        conn.exec("COMMIT");
        return v;
    } catch (...) {
        try { conn.exec("ROLLBACK"); } catch (...) {}
        throw;
    }
}

}  // namespace popgrove::server
