/*
 * Carries out operator commands on payouts and players. The payout and player commands open a
 * store, do their work in one runSync() callback, stop the store and only then print. They return
 * 0, or 1 when the named payout or player cannot be used. Settling and rejecting share
 * finishPayout(), while migrateCommand() works from the database URL without opening a store here.
 */
#include "cli/Admin.h"

#include "cli/PlayerReport.h"
#include "storage/Store.h"

#include <spdlog/fmt/fmt.h>

#include <chrono>
#include <iostream>

namespace popgrove::server {
namespace {

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// One connection is enough for a single command. The false turns automatic migration off, so among
// these commands only migrateCommand() changes the schema.
std::unique_ptr<Store> open(const ServerConfig& cfg) { return openStore(cfg.dbUrl(), 1, false); }

int finishPayout(const ServerConfig& cfg, int64_t id, bool settle) {
    auto store = open(cfg);
    std::string result;
    store->runSync([&](Tx& tx) {
        // Cleared first, so that a repeated run of the callback would start afresh.
        result.clear();
        auto w = tx.loadWithdrawal(id, true);
        if (!w) {
            result = "no payout " + std::to_string(id);
            return;
        }
        // Only a pending payout may be closed. A second reject finds "rejected" and stops here, so
        // the coins are returned once.
        if (w->status != "pending") {
            result = "payout " + std::to_string(id) + " is already " + w->status;
            return;
        }
        const int64_t now = nowMs();
        if (!settle) {
            auto p = tx.loadPlayer(w->playerId, true);
            if (!p) throw StorageError("payout without a player");
            // A reference into the loaded row, so the addition also changes what updatePlayer()
            // writes. With 500 gold and a cost of 300 the player ends at 800, and the ledger row
            // carries 300 and the new balance 800.
            int64_t& bal = w->type == 0 ? p->gold : p->redpack;
            bal += w->cost;
            tx.updatePlayer(*p, now);
            tx.appendLedger({0, p->id, kLedgerRefund, w->type == 0 ? "gold" : "redpack", w->cost, bal,
                             "payout " + std::to_string(id) + " rejected", now});
        }
        // Set in the same callback as the refund and its ledger row, so that the coins and the
        // status change together.
        tx.setWithdrawalStatus(id, settle ? "settled" : "rejected", now);
        result = "ok";
    });
    store->stop();
    if (result != "ok") {
        std::cerr << result << "\n";
        return 1;
    }
    std::cout << "payout " << id << (settle ? " settled" : " rejected, coins returned") << "\n";
    return 0;
}

} // namespace

int payoutsList(const ServerConfig& cfg) {
    auto store = open(cfg);
    std::vector<WithdrawalRow> rows;
    store->runSync([&](Tx& tx) { rows = tx.withdrawalsByStatus("pending"); });
    store->stop();
    std::cout << fmt::format("{:<8} {:<12} {:<5} {:<5} {:<8} {:<10} {:<19} {}\n", "id", "uid", "type", "tier", "yuan",
                             "units", "created", "name");
    for (const auto& w : rows)
        std::cout << fmt::format("{:<8} {:<12} {:<5} {:<5} {:<8} {:<10} {:<19} {}\n", w.id, w.uid, w.type, w.tierId,
                                 w.price, w.cost, timeText(w.createdAt, cfg.dayZoneOffsetMinutes), w.wechatName);
    std::cout << fmt::format("{} pending\n", rows.size());
    return 0;
}

int payoutSettle(const ServerConfig& cfg, int64_t id) { return finishPayout(cfg, id, true); }
int payoutReject(const ServerConfig& cfg, int64_t id) { return finishPayout(cfg, id, false); }

int showPlayer(const ServerConfig& cfg, const std::string& uid) {
    auto store = open(cfg);
    std::optional<PlayerRow> p;
    std::vector<LedgerRow> ledger;
    std::vector<WithdrawalRow> ws;
    store->runSync([&](Tx& tx) {
        p = tx.loadPlayerByUid(uid, false);
        // Both queries below need the row's id; the missing player is reported after the store is
        // stopped.
        if (!p) return;
        ledger = tx.ledger(p->id, 50);
        ws = tx.playerWithdrawals(p->id);
    });
    store->stop();
    if (!p) {
        std::cerr << "no player " << uid << "\n";
        return 1;
    }
    std::cout << describePlayer(cfg, *p, ws, ledger);
    return 0;
}

int migrateCommand(const ServerConfig& cfg) {
    int v = migrateDatabase(cfg.dbUrl());
    std::cout << "schema at version " << v << "\n";
    return 0;
}

} // namespace popgrove::server
