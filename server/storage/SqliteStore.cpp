// SQLite backend: one connection owned by one writer thread. Queued work is committed in groups (one
// transaction, one fsync for many requests); a failing unit of work is rolled back alone. WAL; an
// acknowledged unit survives a crash: its group's WAL frames are on disk before any of the group is
// answered. The writer does only the units' SQL and commits without waiting for the disk
// (synchronous=NORMAL); a completion thread syncs the WAL (one sync for the groups committed
// meanwhile), then runs their done callbacks while the writer goes on. The WAL is copied back into
// the database by a checkpoint thread on its own connection.
// The writer keeps the player rows it read or wrote in memory (it is the database's only writer while
// no other connection commits, which it checks at each group), so a request reads no player row.
#include "storage/CachedTx.h"
#include "storage/SqlConn.h"
#include "storage/Text.h"
#include "storage/WorkQueue.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace popgrove::server {
namespace {

// A group holds every request that queued while the previous one committed (up to this many).
constexpr size_t kMaxGroup = 4096;
// The checkpoint thread runs once this many frames were added to the WAL. A pass copies each page once
// however often the frames since the last pass changed it: large passes write the database far less.
constexpr int kCheckpointEveryFrames = 16384;
// Under steady writes the checkpoint thread never reaches the WAL's end, and the WAL starts over only
// once every frame in it was copied. Past this many frames the writer copies the rest itself, between
// two groups, but only when the checkpoint thread has left it at most kWriterTailFrames: a larger copy
// would hold every request queued behind it. That copy ends with the database's fsync, which must
// write out every page the passes copied since the last one; so that it finds them written already,
// the checkpoint thread starts their write-back after each pass. The copy still holds the queued
// requests a few ms, so it comes seldom: the WAL grows to this many pages (256 MB of 4 KB pages)
// before it starts over.
constexpr int kWriterCheckpointFrames = 65536;
constexpr int kWriterTailFrames = 256;
// Past this many the writer copies whatever is left, so that the WAL cannot grow without bound.
constexpr int kWriterForceFrames = 2 * kWriterCheckpointFrames;

// The writer's own statements.
const Sql kBegin{"BEGIN IMMEDIATE"}, kCommit{"COMMIT"}, kRollback{"ROLLBACK"}, kSavepoint{"SAVEPOINT unit"},
    kRelease{"RELEASE unit"}, kRollbackUnit{"ROLLBACK TO unit"};

// Memory statistics take a global mutex on every allocation; nothing here reads them.
void initSqlite() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); // refused (harmless) when SQLite was started already
        sqlite3_initialize();
    });
}

class SqliteConn final : public SqlConn {
public:
    explicit SqliteConn(const std::string& path, bool writer = false) {
        initSqlite();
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
        exec("PRAGMA foreign_keys=ON");
        // The writer's commits are made durable by the completion thread's sync of the WAL; checkpoints
        // still sync the WAL before copying it and the database after.
        exec(writer ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        if (writer) {
            exec("PRAGMA wal_autocheckpoint=0");
            // A unit in a savepoint has every page it changes first copied to the statement journal:
            // keep that in memory (it only serves rollbacks within this process). A larger page
            // cache keeps the players' and indexes' pages from being read back for each group.
            exec("PRAGMA temp_store=MEMORY");
            exec("PRAGMA cache_size=-65536");
            sqlite3_wal_hook(db_, &SqliteConn::walHook, this);
        }
    }
    ~SqliteConn() override {
        for (auto* st : cache_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }

    int64_t exec(const Sql& sql, const SqlParams& params = {}) override {
        run(prepared(sql), params, nullptr);
        return sqlite3_changes64(db_);
    }

    std::vector<SqlRow> query(const Sql& sql, const SqlParams& params = {}) override {
        std::vector<SqlRow> rows;
        run(prepared(sql), params, &rows);
        return rows;
    }

    int64_t exec(std::string_view sql, const SqlParams& params = {}) override {
        if (!params.empty()) {
            Once st(*this, sql);
            run(st.st, params, nullptr);
            return sqlite3_changes64(db_);
        }
        char* err = nullptr;
        std::string text(sql);
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string m = err ? err : "error";
            sqlite3_free(err);
            throw StorageError(m);
        }
        return sqlite3_changes64(db_);
    }

    std::vector<SqlRow> query(std::string_view sql, const SqlParams& params = {}) override {
        std::vector<SqlRow> rows;
        Once st(*this, sql);
        run(st.st, params, &rows);
        return rows;
    }

    bool postgres() const override { return false; }

    sqlite3* handle() const { return db_; }
    // Frames in the WAL after the last commit on this connection (writer connections only).
    int walFrames() const { return walFrames_; }

private:
    static int walHook(void* self, sqlite3*, const char*, int frames) {
        static_cast<SqliteConn*>(self)->walFrames_ = frames;
        return SQLITE_OK;
    }

    sqlite3_stmt* prepare(std::string_view sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
            throw StorageError(std::string("prepare: ") + sqlite3_errmsg(db_));
        return st;
    }

    sqlite3_stmt* prepared(const Sql& sql) {
        if (sql.id() >= cache_.size()) cache_.resize(sql.id() + 1, nullptr);
        sqlite3_stmt*& st = cache_[sql.id()];
        if (!st) st = prepare(sql.text());
        return st;
    }

    // A statement of a text run once.
    struct Once {
        Once(SqliteConn& c, std::string_view sql) : st(c.prepare(sql)) {}
        ~Once() { sqlite3_finalize(st); }
        Once(const Once&) = delete;
        Once& operator=(const Once&) = delete;
        sqlite3_stmt* st;
    };

    // Every parameter is bound on each run, so none is left over from the last one; the values
    // outlive the statement's steps, so texts are not copied.
    void run(sqlite3_stmt* st, const SqlParams& params, std::vector<SqlRow>* rows) {
        if (static_cast<size_t>(sqlite3_bind_parameter_count(st)) != params.size())
            throw StorageError("wrong number of parameters for: " + std::string(sqlite3_sql(st)));
        for (size_t i = 0; i < params.size(); ++i) {
            int idx = static_cast<int>(i + 1);
            const auto& v = params[i];
            if (std::holds_alternative<std::nullptr_t>(v)) sqlite3_bind_null(st, idx);
            else if (auto* n = std::get_if<int64_t>(&v)) sqlite3_bind_int64(st, idx, *n);
            else if (auto* d = std::get_if<double>(&v)) sqlite3_bind_double(st, idx, *d);
            else {
                const auto& s = std::get<std::string>(v);
                if (!validText(s)) throw StorageError("a text to store is not UTF-8");
                sqlite3_bind_text(st, idx, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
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
                else {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, c))));
                }
            }
            rows->push_back(std::move(row));
        }
        sqlite3_reset(st);
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> cache_; // by Sql::id

    int walFrames_ = 0;
};

class SqliteStore final : public Store {
public:
    SqliteStore(const std::string& path, bool migrate) : conn_(path, true), dbPath_(path), walPath_(path + "-wal") {
        conn_.exec("BEGIN IMMEDIATE");
        try {
            int v = migrate ? applyMigrations(conn_) : schemaVersion(conn_);
            conn_.exec("COMMIT");
            if (v < latestSchemaVersion())
                throw StorageError("database schema is at version " + std::to_string(v) +
                                   ", run `popgrove-server migrate`");
        } catch (...) {
            try {
                conn_.exec("ROLLBACK");
            } catch (...) {}
            throw;
        }
        checkpointConn_ = std::make_unique<SqliteConn>(path);
        tx_ = std::make_unique<CachedTx>(makeSqlTx(conn_), players_, false);
        dataVersion_ = dataVersion();
        // Named for top -H and profilers.
        writer_ = std::thread([this] {
            pthread_setname_np(pthread_self(), "sqlite-writer");
            loop();
        });
        completer_ = std::thread([this] {
            pthread_setname_np(pthread_self(), "sqlite-sync");
            completeLoop();
        });
        checkpointer_ = std::thread([this] {
            pthread_setname_np(pthread_self(), "sqlite-ckpt");
            checkpointLoop();
        });
    }
    ~SqliteStore() override { stop(); }

    void submit(Work work, Done done) override { submitTo(queue_, std::move(work), std::move(done)); }

    void stop() override {
        queue_.close();
        if (writer_.joinable()) writer_.join();
        {
            std::lock_guard lock(doneMu_);
            doneStopping_ = true;
            doneCv_.notify_all();
        }
        if (completer_.joinable()) completer_.join();
        {
            std::lock_guard lock(ckMu_);
            ckStopping_ = true;
            ckCv_.notify_all();
        }
        if (checkpointer_.joinable()) checkpointer_.join();
    }

    std::string backendName() const override { return "sqlite"; }

private:
    using Item = WorkQueue::Item;
    struct Finished {
        Done done;
        bool ok;
    };

    // Changes when another connection commits (never for this one's own commits).
    int64_t dataVersion() {
        static const Sql sql{"PRAGMA data_version"};
        return std::stoll(conn_.query(sql).at(0).at(0).value_or("0"));
    }

    // One unit in its savepoint; a unit refused on a conflict that rows kept in memory may have hidden
    // (a kept answer, a row written by someone else) runs once more on the database's rows alone.
    bool runUnit(Item& item) {
        conn_.exec(kSavepoint);
        for (int attempt = 0;; ++attempt) {
            tx_->beginUnit(attempt > 0);
            try {
                item.work(*tx_);
                conn_.exec(kRelease);
                tx_->unitDone();
                return true;
            } catch (const std::exception& e) {
                tx_->unitFailed();
                conn_.exec(kRollbackUnit);
                const auto* se = dynamic_cast<const StorageError*>(&e);
                if (attempt == 0 && se && (se->sqlstate == "23505" || se->sqlstate == "40001")) continue;
                spdlog::warn("[storage] unit of work rolled back: {}", e.what());
                conn_.exec(kRelease);
                return false;
            }
        }
    }

    // A group first runs without a savepoint per unit: a savepoint copies every page a unit changes,
    // which costs more than the unit's own SQL. When a unit fails, the whole group is rolled back and
    // runs again unit by unit in savepoints, so that the failing one is rolled back alone.
    enum class Run { Committed, UnitFailed, Failed };

    Run runGroup(std::vector<Item>& group, std::vector<char>& ok, bool careful) {
        ok.assign(group.size(), 0);
        Run run = Run::Failed;
        try {
            conn_.exec(kBegin);
            // The write lock is held from here: rows kept in memory stay current through the group.
            if (const int64_t v = dataVersion(); v != dataVersion_) {
                players_.clear();
                dataVersion_ = v;
            }
            for (size_t i = 0; i < group.size() && run != Run::UnitFailed; ++i) {
                if (careful) {
                    ok[i] = runUnit(group[i]) ? 1 : 0;
                    continue;
                }
                tx_->beginUnit(false);
                try {
                    group[i].work(*tx_);
                    tx_->unitDone();
                    ok[i] = 1;
                } catch (const std::exception&) {
                    tx_->unitFailed();
                    run = Run::UnitFailed;
                }
            }
            if (run == Run::UnitFailed) conn_.exec(kRollback);
            else {
                conn_.exec(kCommit);
                run = Run::Committed;
            }
        } catch (const std::exception& e) {
            spdlog::error("[storage] group commit failed: {}", e.what());
            try {
                conn_.exec(kRollback);
            } catch (...) {}
        }
        tx_->groupDone(run == Run::Committed);
        return run;
    }

    void loop() {
        std::vector<Item> group;
        std::vector<char> ok;
        while (queue_.take(group, kMaxGroup)) {
            Run run = runGroup(group, ok, false);
            if (run == Run::UnitFailed) run = runGroup(group, ok, true);
            const bool committed = run == Run::Committed;
            std::vector<Finished> finished;
            finished.reserve(group.size());
            for (size_t i = 0; i < group.size(); ++i)
                finished.push_back({std::move(group[i].done), committed && ok[i] != 0});
            group.clear();
            {
                std::lock_guard lock(doneMu_);
                done_.push_back(std::move(finished));
                doneCv_.notify_one();
            }
            if (committed) afterCommit();
        }
    }

    void afterCommit() {
        const int frames = conn_.walFrames();
        if (frames < lastFrames_) { // the WAL started over
            lastCheckpointFrames_ = 0;
            ++walGeneration_;
        }
        lastFrames_ = frames;
        bool ask = frames - lastCheckpointFrames_ >= kCheckpointEveryFrames;
        if (frames >= kWriterCheckpointFrames) {
            int copied = -1;
            bool idle = false;
            {
                std::lock_guard lock(ckMu_);
                idle = checkpointsDone_ == checkpointsAsked_;
                if (copiedGeneration_ == walGeneration_) copied = copiedFrames_;
            }
            if (frames >= kWriterForceFrames || (idle && copied >= 0 && frames - copied <= kWriterTailFrames)) {
                // Busy (done by nobody) while the checkpoint thread is copying: tried again after the next group.
                int rc =
                    sqlite3_wal_checkpoint_v2(conn_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                if (rc != SQLITE_OK && rc != SQLITE_BUSY)
                    spdlog::warn("[storage] checkpoint: {}", sqlite3_errmsg(conn_.handle()));
                return; // the WAL starts over at the next group
            }
            // Each pass leaves fewer frames behind (those written while it ran): passes follow each other
            // until the rest is short.
            ask = ask || idle;
        }
        if (!ask) return;
        lastCheckpointFrames_ = frames;
        std::lock_guard lock(ckMu_);
        ++checkpointsAsked_;
        askedGeneration_ = walGeneration_;
        ckCv_.notify_one();
    }

    // Syncs the WAL's file (a sync covers every write to the file, through any descriptor), opened
    // anew each time so that it is the WAL of the moment. False when it did not reach the disk.
    bool syncWal() {
        const int fd = ::open(walPath_.c_str(), O_RDONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::fdatasync(fd) == 0;
        if (!ok) spdlog::critical("[storage] cannot sync {}: {}", walPath_, std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return ok;
    }

    // Starts writing the database's dirty pages to disk without waiting for them. Only SQLite's own
    // fsync makes them durable: this one only moves the writing off the writer's path.
    void startDatabaseWriteback() {
#ifdef __linux__
        const int fd = ::open(dbPath_.c_str(), O_RDONLY | O_CLOEXEC);
        if ((fd < 0 || ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) && !writebackWarned_) {
            spdlog::warn("[storage] cannot start writing {} back: {}", dbPath_, std::strerror(errno));
            writebackWarned_ = true; // once: the fsyncs still keep the data safe
        }
        if (fd >= 0) ::close(fd);
#endif
    }

    void completeLoop() {
        for (;;) {
            std::deque<std::vector<Finished>> batches;
            {
                std::unique_lock lock(doneMu_);
                doneCv_.wait(lock, [&] { return doneStopping_ || !done_.empty(); });
                if (done_.empty()) return;
                batches.swap(done_);
            }
            bool any = false;
            for (const auto& b : batches)
                for (const auto& f : b) any = any || f.ok;
            // A commit whose frames may not be on disk is reported as failed: its request ids keep
            // the answer for a client that asks again.
            const bool durable = !any || syncWal();
            for (auto& b : batches)
                for (auto& f : b)
                    if (f.done) f.done(f.ok && durable);
        }
    }

    // Copies committed WAL frames into the database while the writer goes on (a passive checkpoint
    // takes no lock the writer needs).
    void checkpointLoop() {
        uint64_t seen = 0;
        for (;;) {
            uint64_t generation = 0;
            {
                std::unique_lock lock(ckMu_);
                ckCv_.wait(lock, [&] { return ckStopping_ || checkpointsAsked_ != seen; });
                if (ckStopping_) return;
                seen = checkpointsAsked_;
                generation = askedGeneration_;
            }
            int copied = 0;
            int rc = sqlite3_wal_checkpoint_v2(checkpointConn_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                               &copied);
            if (rc != SQLITE_OK && rc != SQLITE_BUSY)
                spdlog::warn("[storage] background checkpoint: {}", sqlite3_errmsg(checkpointConn_->handle()));
            // A pass short of the WAL's end leaves the database unsynced (SQLite syncs it only once the
            // last frame is copied, before the WAL may start over).
            if (rc == SQLITE_OK && copied > 0) startDatabaseWriteback();
            std::lock_guard lock(ckMu_);
            checkpointsDone_ = seen;
            if (rc == SQLITE_OK) {
                // The WAL cannot have started over during the pass (that needs a copy of every frame, which
                // nobody else makes while this one runs), so the count is of the generation asked about
                // unless it started over before the pass: the writer then asks again with the new one.
                copiedFrames_ = copied;
                copiedGeneration_ = generation;
            }
        }
    }

    SqliteConn conn_;
    std::string dbPath_, walPath_;
    std::unique_ptr<SqliteConn> checkpointConn_; // closed before conn_, whose close checkpoints the rest
    PlayerCache players_;
    std::unique_ptr<CachedTx> tx_;
    int64_t dataVersion_ = 0; // writer thread only
    WorkQueue queue_;
    std::thread writer_;

    std::mutex doneMu_;
    std::condition_variable doneCv_;
    std::deque<std::vector<Finished>> done_;
    bool doneStopping_ = false;
    std::thread completer_;

    std::mutex ckMu_;
    std::condition_variable ckCv_;
    uint64_t checkpointsAsked_ = 0, checkpointsDone_ = 0;
    // WAL generations (the writer counts the WAL's restarts): the frames the checkpoint thread last
    // copied, of the generation the writer asked about when it asked.
    uint64_t askedGeneration_ = 0, copiedGeneration_ = ~uint64_t{0};
    int copiedFrames_ = 0;
    bool ckStopping_ = false;
    bool writebackWarned_ = false; // checkpoint thread only
    int lastCheckpointFrames_ = 0; // writer thread only
    int lastFrames_ = 0;           // writer thread only
    uint64_t walGeneration_ = 0;   // writer thread only
    std::thread checkpointer_;
};

} // namespace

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
        try {
            conn.exec("ROLLBACK");
        } catch (...) {}
        throw;
    }
}

} // namespace popgrove::server
