// PostgreSQL backend: a pool of worker threads, each with its own libpq connection, each unit of
// work in its own transaction. A unit first runs on the player rows this process keeps in memory
// (storage/CachedTx.h) with its writes, the checks of those rows' versions and the COMMIT sent
// together: one round trip when it needs no answer from the database. A row another process (or
// worker) wrote since fails that commit, and the unit runs again with the rows read FOR UPDATE, so
// concurrent requests for one player, from any number of server processes, are serialised by the
// database. Serialization failures, deadlocks and unique races are retried a few times.
#include "storage/CachedTx.h"
#include "storage/SqlConn.h"
#include "storage/Text.h"
#include "storage/WorkQueue.h"

#include <libpq-fe.h>
#include <pthread.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

#include <thread>

namespace popgrove::server {
namespace {

constexpr int kRetries = 6;

std::string rewritePlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (char c : sql) {
        if (c == '?') out += "$" + std::to_string(++n);
        else out.push_back(c);
    }
    return out;
}

class PgConn final : public SqlConn {
public:
    explicit PgConn(const std::string& url) {
        conn_ = PQconnectdb(url.c_str());
        if (PQstatus(conn_) != CONNECTION_OK) {
            std::string m = PQerrorMessage(conn_);
            PQfinish(conn_);
            conn_ = nullptr;
            throw StorageError("cannot connect to PostgreSQL: " + m);
        }
        exec("SET client_min_messages TO warning");
    }
    ~PgConn() override {
        if (conn_) PQfinish(conn_);
    }

    bool healthy() const { return PQstatus(conn_) == CONNECTION_OK; }
    void reset() {
        PQreset(conn_);
        prepared_.clear(); // a new session knows none of them
        beginPending_ = false;
        inUnit_ = txOpen_ = false;
        deferred_.clear();
    }

    // A unit's BEGIN and its writes wait to go out with the next statement whose answer is needed, or
    // with the COMMIT: one round trip for all of them. `guess` also lets the writes that assume no
    // collision wait (see SqlConn::defer); a unit run again after a collision runs them at once.
    void begin(bool guess) {
        beginPending_ = true;
        inUnit_ = true;
        guess_ = guess;
        deferred_.clear();
    }
    void commit() {
        inUnit_ = false;
        if (beginPending_ && deferred_.empty()) beginPending_ = false; // nothing was run
        else pipeline(nullptr, nullptr, true);
    }
    void rollback() {
        inUnit_ = false;
        beginPending_ = false;
        deferred_.clear();
        if (!txOpen_) return;
        txOpen_ = false;
        run("ROLLBACK", {}, nullptr);
    }

    int64_t exec(const Sql& sql, const SqlParams& params = {}) override { return runPrepared(sql, params, nullptr); }

    std::vector<SqlRow> query(const Sql& sql, const SqlParams& params = {}) override {
        std::vector<SqlRow> rows;
        runPrepared(sql, params, &rows);
        return rows;
    }

    int64_t exec(std::string_view sql, const SqlParams& params = {}) override {
        flush();
        return run(sql, params, nullptr);
    }

    std::vector<SqlRow> query(std::string_view sql, const SqlParams& params = {}) override {
        flush();
        std::vector<SqlRow> rows;
        run(sql, params, &rows);
        return rows;
    }

    bool postgres() const override { return true; }

    bool defer(const Sql& sql, const SqlParams& params, bool certain) override {
        if (!inUnit_ || (!certain && !guess_)) return false;
        deferred_.push_back({&sql, Values(params)});
        return true;
    }

private:
    // Parameters as the texts libpq sends.
    struct Values {
        explicit Values(const SqlParams& params) : values(params.size()), ptrs(params.size(), nullptr) {
            for (size_t i = 0; i < params.size(); ++i) {
                const auto& v = params[i];
                if (std::holds_alternative<std::nullptr_t>(v)) continue;
                if (auto* n = std::get_if<int64_t>(&v)) values[i] = std::to_string(*n);
                else if (auto* d = std::get_if<double>(&v)) values[i] = std::to_string(*d);
                else {
                    values[i] = std::get<std::string>(v);
                    if (!validText(values[i])) throw StorageError("a text to store is not UTF-8");
                }
            }
            for (size_t i = 0; i < params.size(); ++i)
                if (!std::holds_alternative<std::nullptr_t>(params[i])) ptrs[i] = values[i].c_str();
        }
        Values(Values&& o) noexcept : values(std::move(o.values)), ptrs(std::move(o.ptrs)) {}
        std::vector<std::string> values;
        std::vector<const char*> ptrs;
    };
    struct Deferred {
        const Sql* sql;
        Values values;
    };

    static std::string statementName(const Sql& sql) { return "s" + std::to_string(sql.id()); }

    // Each statement is parsed and planned once per session, then only executed.
    int64_t runPrepared(const Sql& sql, const SqlParams& params, std::vector<SqlRow>* rows) {
        Values v(params);
        return pipeline(&sql, &v, false, rows);
    }

    void flush() {
        if (beginPending_ || !deferred_.empty()) pipeline(nullptr, nullptr, false);
    }

    // In one round trip: the pending BEGIN, the waiting writes, then `last` (with its preparation when
    // new) and the COMMIT when asked. Returns `last`'s changed-row count (its rows into *rows).
    int64_t pipeline(const Sql* last, const Values* lastValues, bool commit, std::vector<SqlRow>* rows = nullptr) {
        struct Sent {
            const Sql* prepare; // a preparation's result (the statement to mark prepared)
            bool isLast;
        };
        std::vector<Sent> sent;
        const bool begin = beginPending_;
        beginPending_ = false;
        std::vector<Deferred> writes = std::move(deferred_);
        deferred_.clear();
        if (begin) txOpen_ = true;
        size_t commitAt = SIZE_MAX;
        if (PQenterPipelineMode(conn_) != 1) throw StorageError(std::string("pipeline: ") + PQerrorMessage(conn_));
        bool ok = true;
        auto send = [&](const Sql& sql, const Values& v, bool isLast) {
            if (sql.id() >= prepared_.size()) prepared_.resize(sql.id() + 1, 0);
            const std::string name = statementName(sql);
            if (!prepared_[sql.id()]) {
                ok = ok && PQsendPrepare(conn_, name.c_str(), rewritePlaceholders(sql.text()).c_str(), 0, nullptr) == 1;
                sent.push_back({&sql, false});
                prepared_[sql.id()] = 2; // sent; confirmed by its result
            }
            ok = ok && PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(v.ptrs.size()), v.ptrs.data(), nullptr,
                                           nullptr, 0) == 1;
            sent.push_back({nullptr, isLast});
        };
        if (begin) {
            ok = PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
            sent.push_back({nullptr, false});
        }
        for (const auto& w : writes) send(*w.sql, w.values, false);
        if (last) send(*last, *lastValues, true);
        if (commit) {
            ok = ok && PQsendQueryParams(conn_, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
            commitAt = sent.size();
            sent.push_back({nullptr, false});
        }
        ok = ok && PQpipelineSync(conn_) == 1;
        // Each query's result is followed by a null; the sync's result closes the pipeline.
        std::vector<PGresult*> results;
        if (ok) {
            for (size_t i = 0; i < sent.size(); ++i) {
                PGresult* r = PQgetResult(conn_);
                if (!r) break;
                results.push_back(r);
                while (PGresult* more = PQgetResult(conn_)) PQclear(more);
            }
            if (results.size() == sent.size())
                if (PGresult* sync = PQgetResult(conn_)) PQclear(sync);
        }
        PQexitPipelineMode(conn_);
        // A preparation counts once its result says so; one skipped or refused is sent again next time.
        for (size_t i = 0; i < sent.size(); ++i)
            if (sent[i].prepare)
                prepared_[sent[i].prepare->id()] =
                    i < results.size() && PQresultStatus(results[i]) == PGRES_COMMAND_OK ? 1 : 0;
        if (results.size() < sent.size()) {
            for (auto* r : results) PQclear(r);
            throw StorageError(std::string("pipeline: ") + PQerrorMessage(conn_));
        }
        // The first failure is the one to report (the queries after it were skipped).
        size_t failed = results.size();
        for (size_t i = 0; i < results.size() && failed == results.size(); ++i) {
            const auto st = PQresultStatus(results[i]);
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) failed = i;
        }
        PGresult* keep = nullptr;
        for (size_t i = 0; i < results.size(); ++i) {
            if (i == failed || (failed == results.size() && sent[i].isLast)) keep = results[i];
            else PQclear(results[i]);
        }
        // The COMMIT ends the transaction, committed or not; any other failure leaves it to the ROLLBACK.
        if (commit && failed >= commitAt) txOpen_ = false;
        if (failed < results.size()) {
            check(keep);
            PQclear(keep);
            throw StorageError("unexpected answer in a pipeline");
        }
        return keep ? collect(keep, rows) : 0;
    }

    // Throws (and frees the result) when it reports a failure.
    static void check(PGresult* res) {
        ExecStatusType st = PQresultStatus(res);
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return;
        const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
        std::string m = res ? PQresultErrorMessage(res) : "out of memory";
        std::string code = state ? state : "";
        PQclear(res);
        throw StorageError(m, code);
    }

    int64_t run(std::string_view sql, const SqlParams& params, std::vector<SqlRow>* rows) {
        PGresult* res = nullptr;
        if (params.empty()) {
            std::string text(sql);
            res = PQexec(conn_, text.c_str());
        } else {
            Values v(params);
            res = PQexecParams(conn_, rewritePlaceholders(sql).c_str(), static_cast<int>(params.size()), nullptr,
                               v.ptrs.data(), nullptr, nullptr, 0);
        }
        return collect(res, rows);
    }

    int64_t collect(PGresult* res, std::vector<SqlRow>* rows) {
        check(res);
        if (rows) {
            int nr = PQntuples(res), nc = PQnfields(res);
            rows->reserve(static_cast<size_t>(nr));
            for (int r = 0; r < nr; ++r) {
                SqlRow row;
                for (int c = 0; c < nc; ++c) {
                    if (PQgetisnull(res, r, c)) row.emplace_back(std::nullopt);
                    else
                        row.emplace_back(
                            std::string(PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c))));
                }
                rows->push_back(std::move(row));
            }
        }
        const char* changed = PQcmdTuples(res);
        int64_t n = changed && *changed ? std::atoll(changed) : 0;
        PQclear(res);
        return n;
    }

    PGconn* conn_ = nullptr;
    std::vector<char> prepared_; // by Sql::id: 1 prepared, 2 being prepared
    bool beginPending_ = false;
    bool inUnit_ = false; // between begin() and commit() or rollback()
    bool txOpen_ = false; // the unit's BEGIN went out and its end did not
    bool guess_ = false;
    std::vector<Deferred> deferred_;
};

// 22012: a checked player update found the row at another version (see SqlTx::updatePlayer).
bool retryable(const StorageError& e) {
    return e.sqlstate == "40001" || e.sqlstate == "40P01" || e.sqlstate == "23505" || e.sqlstate == "22012";
}

// Runs one migration pass under an advisory lock so that processes starting together do not race.
int migrateWith(PgConn& conn, bool apply) {
    conn.exec("BEGIN");
    try {
        conn.exec("SELECT pg_advisory_xact_lock(7301)");
        int v = apply ? applyMigrations(conn) : schemaVersion(conn);
        conn.exec("COMMIT");
        return v;
    } catch (...) {
        try {
            conn.exec("ROLLBACK");
        } catch (...) {}
        throw;
    }
}

class PgStore final : public Store {
public:
    PgStore(const std::string& url, int poolSize, bool migrate) {
        {
            PgConn first(url);
            int v = migrateWith(first, migrate);
            if (v < latestSchemaVersion())
                throw StorageError("database schema is at version " + std::to_string(v) +
                                   ", run `popgrove-server migrate`");
        }
        for (int i = 0; i < std::max(1, poolSize); ++i) conns_.push_back(std::make_unique<PgConn>(url));
        for (auto& c : conns_) workers_.emplace_back([this, conn = c.get()] {
            pthread_setname_np(pthread_self(), "pg-worker");
            loop(*conn);
        });
    }
    ~PgStore() override { stop(); }

    void submit(Work work, Done done) override { submitTo(queue_, std::move(work), std::move(done)); }

    void stop() override {
        queue_.close();
        for (auto& t : workers_)
            if (t.joinable()) t.join();
    }

    std::string backendName() const override { return "postgresql"; }

private:
    void loop(PgConn& conn) {
        CachedTx tx(makeSqlTx(conn), players_, true);
        std::vector<WorkQueue::Item> one;
        while (queue_.take(one, 1)) {
            WorkQueue::Item item = std::move(one.front());
            one.clear();
            bool ok = false;
            for (int attempt = 0; attempt < kRetries && !ok; ++attempt) {
                if (!conn.healthy()) conn.reset();
                try {
                    // A unit refused by a collision that a waiting write assumed away runs again with
                    // those writes asked at once.
                    conn.begin(attempt == 0);
                    tx.beginUnit(attempt > 0);
                    item.work(tx);
                    tx.beforeCommit();
                    conn.commit();
                    tx.unitDone();
                    tx.groupDone(true);
                    ok = true;
                } catch (const StorageError& e) {
                    tx.unitFailed();
                    tx.groupDone(false);
                    try {
                        conn.rollback();
                    } catch (...) {}
                    if (!retryable(e)) {
                        spdlog::warn("[storage] unit of work rolled back: {}", e.what());
                        break;
                    }
                } catch (const std::exception& e) {
                    tx.unitFailed();
                    tx.groupDone(false);
                    try {
                        conn.rollback();
                    } catch (...) {}
                    spdlog::warn("[storage] unit of work rolled back: {}", e.what());
                    break;
                }
            }
            if (item.done) item.done(ok);
        }
    }

    PlayerCache players_;
    std::vector<std::unique_ptr<PgConn>> conns_;
    std::vector<std::thread> workers_;
    WorkQueue queue_;
};

} // namespace

std::unique_ptr<Store> openPgStore(const std::string& url, int poolSize, bool migrate) {
    return std::make_unique<PgStore>(url, poolSize, migrate);
}

int migratePg(const std::string& url) {
    PgConn conn(url);
    return migrateWith(conn, true);
}

} // namespace popgrove::server
