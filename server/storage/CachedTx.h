#pragma once
// Private to storage/: player rows kept in memory between units of work, and the Tx that serves them.
// A row comes from memory once a unit read or wrote it, and is kept only once that unit committed.
// A row from memory may be old when another connection wrote the player since: the SQLite writer
// forgets every row when another connection committed; on PostgreSQL every row from memory is
// checked at the commit (SqlTx::updatePlayer's version, or checkPlayer), which then fails retryably.
// A kept answer of a request is not read with a row from memory: the insert of the new answer finds
// it (putRequest reports false, or the deferred insert fails), and the unit runs again `strict`, on
// the database's rows and kept answers alone.

#include "storage/Store.h"

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace popgrove::server {

class PlayerCache {
public:
    std::optional<PlayerRow> find(int64_t id);
    std::optional<PlayerRow> findUid(const std::string& uid);
    // Keeps the row unless a later version is kept already.
    void put(const PlayerRow& p);
    void clear();

private:
    std::mutex mu_; // the PostgreSQL workers share one
    std::unordered_map<int64_t, PlayerRow> rows_;
    std::unordered_map<std::string, int64_t> byUid_;
};

class CachedTx final : public Tx {
public:
    // checkServed: check the rows served from memory at the commit (see above).
    CachedTx(std::unique_ptr<Tx> inner, PlayerCache& cache, bool checkServed);

    // Called by the store around units and their commits. A group is the units of one commit: on
    // SQLite many, on PostgreSQL one.
    void beginUnit(bool strict);
    void beforeCommit(); // of the unit (PostgreSQL) or the group
    void unitFailed();
    void unitDone();
    void groupDone(bool committed);

    std::optional<int64_t> findIdentity(const std::string& identity) override;
    void createPlayer(PlayerRow& p) override;
    bool linkIdentity(const std::string& identity, int64_t playerId) override;
    std::optional<PlayerRow> loadPlayer(int64_t id, bool forUpdate) override;
    std::optional<PlayerRow> loadPlayerByUid(const std::string& uid, bool forUpdate) override;
    std::optional<PlayerRow> loadPlayer(int64_t id, bool forUpdate, const std::string& requestId,
                                        std::optional<RequestRow>& request) override;
    std::optional<PlayerRow> loadPlayerByUid(const std::string& uid, bool forUpdate, const std::string& requestId,
                                             std::optional<RequestRow>& request) override;
    void updatePlayer(PlayerRow& p, int64_t now) override;
    void checkPlayer(const PlayerRow& p) override;
    void appendLedger(const LedgerRow& row) override;
    std::vector<LedgerRow> ledger(int64_t playerId, int limit) override;
    int64_t ledgerSum(int64_t playerId, const std::string& currency) override;
    bool claim(const std::string& scope, const std::string& key, int64_t playerId, int64_t now) override;
    bool insertRewardCallback(const RewardCallbackRow& row) override;
    std::optional<RewardCallbackRow> rewardCallback(const std::string& transId) override;
    int64_t insertWithdrawal(const WithdrawalRow& w) override;
    std::vector<WithdrawalRow> playerWithdrawals(int64_t playerId) override;
    std::vector<WithdrawalRow> recentWithdrawals(int limit) override;
    std::vector<WithdrawalRow> withdrawalsByStatus(const std::string& status) override;
    std::optional<WithdrawalRow> loadWithdrawal(int64_t id, bool forUpdate) override;
    void setWithdrawalStatus(int64_t id, const std::string& status, int64_t now) override;
    void putSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAt) override;
    std::optional<SessionRow> sessionPlayer(const std::string& tokenHash, int64_t now) override;
    void purgeSessions(int64_t playerId, int64_t now) override;
    std::vector<std::string> capSessions(int64_t playerId, int keep) override;
    int64_t countSessions(int64_t playerId) override;
    std::optional<RequestRow> findRequest(int64_t playerId, const std::string& requestId) override;
    bool putRequest(const RequestRow& row) override;
    void pruneExpired(int64_t now, int64_t requestsBefore) override;
    void insertRating(const std::string& pkg, const std::string& platform, const std::string& version, int score,
                      const std::string& msg, int64_t now) override;

private:
    // The row as this unit, the open group or the last commits left it.
    std::optional<PlayerRow> known(int64_t id);
    std::optional<PlayerRow> knownUid(const std::string& uid);
    std::optional<PlayerRow> read(std::optional<PlayerRow> row);

    std::unique_ptr<Tx> in_;
    PlayerCache& cache_;
    const bool checkServed_;
    bool strict_ = false;
    std::unordered_map<int64_t, PlayerRow> unit_, group_;
    std::unordered_map<int64_t, PlayerRow> served_; // from memory by this unit, not written by it
};

} // namespace popgrove::server
