// PostgreSQL backend: a pool of worker threads, each with its own libpq connection, each unit of
// work in its own transaction. Player rows are read FOR UPDATE, so concurrent requests for one
// player, from any number of server processes, are serialised by the database. Serialization
// failures, deadlocks and unique races are retried a few times.
#include "storage/SqlConn.h"
#include "storage/Text.h"
#include "storage/WorkQueue.h"

#include <libpq-fe.h>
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

const Sql kPgCommit{"COMMIT"};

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
    }

    // A unit's BEGIN waits to go out with its first statement: one round trip for both.
    void begin() { beginPending_ = true; }
    void commit() {
        if (beginPending_) beginPending_ = false; // nothing was run
        else exec(kPgCommit);
    }
    void rollback() {
        if (beginPending_) beginPending_ = false;
        else exec("ROLLBACK");
    }

    int64_t exec(const Sql& sql, const SqlParams& params = {}) override { return runPrepared(sql, params, nullptr); }

    std::vector<SqlRow> query(const Sql& sql, const SqlParams& params = {}) override {
        std::vector<SqlRow> rows;
        runPrepared(sql, params, &rows);
        return rows;
    }

    int64_t exec(std::string_view sql, const SqlParams& params = {}) override {
        flushBegin();
        return run(sql, params, nullptr);
    }

    std::vector<SqlRow> query(std::string_view sql, const SqlParams& params = {}) override {
        flushBegin();
        std::vector<SqlRow> rows;
        run(sql, params, &rows);
        return rows;
    }

    bool postgres() const override { return true; }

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
                ptrs[i] = values[i].c_str();
            }
        }
        std::vector<std::string> values;
        std::vector<const char*> ptrs;
    };

    static std::string statementName(const Sql& sql) { return "s" + std::to_string(sql.id()); }

    // Each statement is parsed and planned once per session, then only executed: one round trip.
    int64_t runPrepared(const Sql& sql, const SqlParams& params, std::vector<SqlRow>* rows) {
        if (sql.id() >= prepared_.size()) prepared_.resize(sql.id() + 1, 0);
        const std::string name = statementName(sql);
        if (beginPending_) return runAfterBegin(sql, name, Values(params), rows);
        if (!prepared_[sql.id()]) {
            PGresult* res = PQprepare(conn_, name.c_str(), rewritePlaceholders(sql.text()).c_str(), 0, nullptr);
            check(res);
            PQclear(res);
            prepared_[sql.id()] = 1;
        }
        Values v(params);
        return collect(
            PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), v.ptrs.data(), nullptr, nullptr, 0),
            rows);
    }

    void flushBegin() {
        if (!beginPending_) return;
        beginPending_ = false;
        run("BEGIN", {}, nullptr);
    }

    // BEGIN, the statement's preparation when it is new, and the statement, in one pipeline.
    int64_t runAfterBegin(const Sql& sql, const std::string& name, const Values& v, std::vector<SqlRow>* rows) {
        beginPending_ = false;
        const bool prepare = !prepared_[sql.id()];
        if (PQenterPipelineMode(conn_) != 1) throw StorageError(std::string("pipeline: ") + PQerrorMessage(conn_));
        const int queries = prepare ? 3 : 2;
        const bool sent = PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
                          (!prepare || PQsendPrepare(conn_, name.c_str(), rewritePlaceholders(sql.text()).c_str(), 0,
                                                     nullptr) == 1) &&
                          PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(v.ptrs.size()), v.ptrs.data(),
                                              nullptr, nullptr, 0) == 1 &&
                          PQpipelineSync(conn_) == 1;
        // Each query's result is followed by a null; the sync's result closes the pipeline.
        std::vector<PGresult*> results;
        if (sent) {
            for (int i = 0; i < queries; ++i) {
                PGresult* r = PQgetResult(conn_);
                if (!r) break;
                results.push_back(r);
                while (PGresult* more = PQgetResult(conn_)) PQclear(more);
            }
            if (static_cast<int>(results.size()) == queries)
                if (PGresult* sync = PQgetResult(conn_)) PQclear(sync);
        }
        PQexitPipelineMode(conn_);
        if (static_cast<int>(results.size()) < queries) {
            for (auto* r : results) PQclear(r);
            throw StorageError(std::string("pipeline: ") + PQerrorMessage(conn_));
        }
        // The first failure is the one to report (the queries after it were skipped).
        size_t failed = results.size() - 1;
        for (size_t i = 0; i + 1 < results.size(); ++i)
            if (PQresultStatus(results[i]) != PGRES_COMMAND_OK) {
                failed = i;
                break;
            }
        for (size_t i = 0; i < results.size(); ++i)
            if (i != failed) PQclear(results[i]);
        if (failed + 1 < results.size()) {
            check(results[failed]);
            PQclear(results[failed]);
            throw StorageError("unexpected answer in a pipeline");
        }
        if (prepare) prepared_[sql.id()] = 1;
        return collect(results[failed], rows);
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
    std::vector<char> prepared_; // by Sql::id
    bool beginPending_ = false;
};

bool retryable(const StorageError& e) {
    return e.sqlstate == "40001" || e.sqlstate == "40P01" || e.sqlstate == "23505";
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
        for (auto& c : conns_) workers_.emplace_back([this, conn = c.get()] { loop(*conn); });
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
        auto tx = makeSqlTx(conn);
        std::vector<WorkQueue::Item> one;
        while (queue_.take(one, 1)) {
            WorkQueue::Item item = std::move(one.front());
            one.clear();
            bool ok = false;
            for (int attempt = 0; attempt < kRetries && !ok; ++attempt) {
                if (!conn.healthy()) conn.reset();
                try {
                    conn.begin();
                    item.work(*tx);
                    conn.commit();
                    ok = true;
                } catch (const StorageError& e) {
                    try {
                        conn.rollback();
                    } catch (...) {}
                    if (!retryable(e)) {
                        spdlog::warn("[storage] unit of work rolled back: {}", e.what());
                        break;
                    }
                } catch (const std::exception& e) {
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
