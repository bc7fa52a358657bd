// Storage under the player rows it keeps in memory: a unit rolled back leaves nothing of itself
// there, two stores on one database (two server processes, or the admin commands beside a server)
// never act on each other's old rows, and a database of the older schema keeps its counters when
// migrated to their columns.
#include "server/Harness.h"

#include "economy/PlayerState.h"
#include "storage/SqlConn.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <climits>
#include <future>
#include <thread>

using namespace popgrove;
using namespace popgrove::test;
using server::LedgerRow;
using server::PlayerRow;
using server::Store;
using server::Tx;

namespace {

class Storage : public ::testing::TestWithParam<const char*> {
protected:
    // A fresh database of the backend.
    std::string url() {
        if (std::string(GetParam()) == "sqlite") return "sqlite:" + makeTempDir("storage") + "/db.sqlite3";
        auto& pg = PgCluster::instance();
        if (!pg.ok()) ADD_FAILURE() << pg.error();
        return pg.createDatabase();
    }
};

int64_t newPlayer(Store& s, const std::string& name) {
    int64_t id = 0;
    s.runSync([&](Tx& tx) {
        PlayerRow p;
        p.wechatName = name;
        p.createdAt = 1;
        tx.createPlayer(p);
        id = p.id;
    });
    return id;
}

// Adds `n` gold with its ledger row; throws after writing when `fail`.
Store::Work credit(int64_t id, int64_t n, bool fail = false) {
    return [=](Tx& tx) {
        auto p = tx.loadPlayer(id, true);
        ASSERT_TRUE(p);
        p->gold += n;
        tx.appendLedger({0, id, 9, "gold", n, p->gold, "test", 2});
        tx.updatePlayer(*p, 2);
        if (fail) throw std::runtime_error("refused after its writes");
    };
}

int64_t goldOf(Store& s, int64_t id) {
    int64_t gold = -1;
    s.runSync([&](Tx& tx) { gold = tx.loadPlayer(id, true).value().gold; });
    return gold;
}

TEST_P(Storage, AUnitRolledBackLeavesNothingInMemory) {
    auto store = server::openStore(url(), 4, true);
    const int64_t id = newPlayer(*store, "a");
    // Queued back to back, so that on SQLite they share one group.
    std::vector<std::future<bool>> done;
    for (int i = 0; i < 30; ++i) {
        auto p = std::make_shared<std::promise<bool>>();
        done.push_back(p->get_future());
        store->submit(credit(id, i % 3 == 1 ? 1000 : 1, i % 3 == 1), [p](bool ok) { p->set_value(ok); });
    }
    int committed = 0;
    for (auto& f : done) committed += f.get() ? 1 : 0;
    EXPECT_EQ(committed, 20);
    EXPECT_EQ(goldOf(*store, id), 20);
    int64_t sum = 0;
    store->runSync([&](Tx& tx) { sum = tx.ledgerSum(id, "gold"); });
    EXPECT_EQ(sum, 20);
}

TEST_P(Storage, TwoStoresOnOneDatabaseNeverActOnOldRows) {
    const std::string db = url();
    auto a = server::openStore(db, 4, true);
    auto b = server::openStore(db, 4, false);
    const int64_t id = newPlayer(*a, "b");
    EXPECT_EQ(goldOf(*a, id), 0); // a keeps the row
    for (int i = 0; i < 3; ++i) b->runSync(credit(id, 1));
    // A unit of `a` that only reads the row, and one that writes it, both see b's credits.
    int64_t seen = -1;
    a->runSync([&](Tx& tx) { seen = tx.loadPlayer(id, true).value().gold; });
    EXPECT_EQ(seen, 3);
    a->runSync(credit(id, 10));
    EXPECT_EQ(goldOf(*b, id), 13);
    // Both at once on one player: no credit lost.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) (t % 2 ? *a : *b).runSync(credit(id, 1));
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(goldOf(*a, id), 113);
    EXPECT_EQ(goldOf(*b, id), 113);
    int64_t sum = 0;
    b->runSync([&](Tx& tx) { sum = tx.ledgerSum(id, "gold"); });
    EXPECT_EQ(sum, 113);
}

// Runs SQL texts on a database of either backend, outside the server's storage.
void runSql(const std::string& url, const std::vector<std::string>& texts) {
    if (url.rfind("sqlite:", 0) == 0) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(url.substr(7).c_str(), &db), SQLITE_OK);
        for (const auto& t : texts) EXPECT_EQ(sqlite3_exec(db, t.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << t;
        sqlite3_close(db);
        return;
    }
    PGconn* c = PQconnectdb(url.c_str());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK);
    for (const auto& t : texts) {
        PGresult* r = PQexec(c, t.c_str());
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << t << PQerrorMessage(c);
        PQclear(r);
    }
    PQfinish(c);
}

TEST_P(Storage, CountersOfTheOlderSchemaMoveIntoTheirColumns) {
    const std::string db = url();
    const bool pg = std::string(GetParam()) == "postgresql";
    server::Counters c;
    c.day = 20000;
    c.spinNum = INT32_MAX;
    c.treeRestUntilMs = INT64_MIN;
    c.videoPrevDay = server::kNever;
    c.signList = {1, 3, 7};
    c.seenMs = 1'700'000'000'000;
    std::vector<std::string> old = {"CREATE TABLE schema_version (version INTEGER NOT NULL)"};
    for (const auto& m : server::migrations())
        if (m.version <= 3) {
            old.push_back(pg ? m.postgres : m.sqlite);
            old.push_back("INSERT INTO schema_version (version) VALUES (" + std::to_string(m.version) + ")");
        }
    auto player = [](const std::string& uid, const std::string& counters) {
        return "INSERT INTO players (uid, invite_id, counters, client_data, created_at, updated_at) VALUES ('" + uid +
               "', 'I" + uid + "', '" + counters + "', '{}', 1, 1)";
    };
    old.push_back(player("1000000001", server::dumpCounters(c)));
    old.push_back(player("1000000002", R"({ "spinNum" : 4, "note" : "x" })"));
    runSql(db, old);

    EXPECT_EQ(server::migrateDatabase(db), server::latestSchemaVersion());
    auto store = server::openStore(db, 2, false);
    std::optional<PlayerRow> first, second;
    store->runSync([&](Tx& tx) {
        first = tx.loadPlayerByUid("1000000001", true);
        second = tx.loadPlayerByUid("1000000002", true);
    });
    ASSERT_TRUE(first && second);
    EXPECT_EQ(server::dumpCounters(first->counters), server::dumpCounters(c));
    EXPECT_EQ(second->counters.spinNum, 4);
    EXPECT_EQ(second->counters.day, server::kNever);
    EXPECT_TRUE(second->counters.signList.empty());
    // The columns keep what the rules write, list included.
    second->counters.signList = {2, 5};
    second->counters.boxPaidDay = 19999;
    store->runSync([&](Tx& tx) {
        PlayerRow p = *second;
        tx.updatePlayer(p, 3);
    });
    auto again = server::openStore(db, 2, false); // nothing kept in memory
    std::optional<PlayerRow> back;
    again->runSync([&](Tx& tx) { back = tx.loadPlayerByUid("1000000002", false); });
    ASSERT_TRUE(back);
    EXPECT_EQ(server::dumpCounters(back->counters), server::dumpCounters(second->counters));
    EXPECT_EQ(back->version, second->version + 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, Storage, ::testing::Values("sqlite", "postgresql"));

} // namespace
