#pragma once
// Storage interface: a Store runs units of work, each in one database transaction, off the HTTP
// threads, and reports after the commit. Two backends: SQLite (one writer thread committing queued
// work in groups, WAL, synchronous=FULL) and PostgreSQL (a pool of libpq connections; player rows
// are locked FOR UPDATE, so several server processes may share one database).
// Work functions may run more than once (PostgreSQL retries serialization failures): they must
// rebuild any result they hand out from scratch on each run.

#include "storage/Records.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace popgrove::server {

struct StorageError : std::runtime_error {
    std::string sqlstate; // PostgreSQL's code; "" for SQLite
    StorageError(const std::string& m, std::string state = {}) : std::runtime_error(m), sqlstate(std::move(state)) {}
};

// The operations a unit of work may use; every call is part of the surrounding transaction.
class Tx {
public:
    virtual ~Tx() = default;

    virtual std::optional<int64_t> findIdentity(const std::string& identity) = 0;
    // Inserts a player with a fresh random uid and invite id; fills id, uid and inviteId.
    virtual void createPlayer(PlayerRow& p) = 0;
    // False when the identity already belongs to someone.
    virtual bool linkIdentity(const std::string& identity, int64_t playerId) = 0;
    // forUpdate locks the row until the end of the transaction (PostgreSQL; SQLite has one writer).
    virtual std::optional<PlayerRow> loadPlayer(int64_t id, bool forUpdate) = 0;
    virtual std::optional<PlayerRow> loadPlayerByUid(const std::string& uid, bool forUpdate) = 0;
    // The same, reading in the same statement the player's kept answer to `requestId` (findRequest's).
    virtual std::optional<PlayerRow> loadPlayer(int64_t id, bool forUpdate, const std::string& requestId,
                                                std::optional<RequestRow>& request) = 0;
    virtual std::optional<PlayerRow> loadPlayerByUid(const std::string& uid, bool forUpdate,
                                                     const std::string& requestId,
                                                     std::optional<RequestRow>& request) = 0;
    // Writes the row back and counts up p.version; throws a retryable StorageError when the stored row
    // is no longer at p.version (written by someone else since it was read).
    virtual void updatePlayer(PlayerRow& p, int64_t now) = 0;
    // Fails the same way when the stored row is no longer at p.version (by the commit at the latest).
    virtual void checkPlayer(const PlayerRow& p) = 0;

    virtual void appendLedger(const LedgerRow& row) = 0;
    virtual std::vector<LedgerRow> ledger(int64_t playerId, int limit) = 0;
    // Sum of ledger amounts for one currency.
    virtual int64_t ledgerSum(int64_t playerId, const std::string& currency) = 0;

    // Records (scope, key) once; false when it was already recorded.
    virtual bool claim(const std::string& scope, const std::string& key, int64_t playerId, int64_t now) = 0;

    // False when a callback with that transaction id is already kept.
    virtual bool insertRewardCallback(const RewardCallbackRow& row) = 0;
    virtual std::optional<RewardCallbackRow> rewardCallback(const std::string& transId) = 0;

    virtual int64_t insertWithdrawal(const WithdrawalRow& w) = 0;
    // The player's withdrawals that were not rejected, oldest first.
    virtual std::vector<WithdrawalRow> playerWithdrawals(int64_t playerId) = 0;
    // Newest first, rejected ones left out.
    virtual std::vector<WithdrawalRow> recentWithdrawals(int limit) = 0;
    virtual std::vector<WithdrawalRow> withdrawalsByStatus(const std::string& status) = 0;
    virtual std::optional<WithdrawalRow> loadWithdrawal(int64_t id, bool forUpdate) = 0;
    virtual void setWithdrawalStatus(int64_t id, const std::string& status, int64_t now) = 0;

    virtual void putSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAt) = 0;
    // The session's player and expiry, when it exists and has not expired.
    virtual std::optional<SessionRow> sessionPlayer(const std::string& tokenHash, int64_t now) = 0;
    virtual void purgeSessions(int64_t playerId, int64_t now) = 0;
    // Deletes the player's sessions beyond the `keep` newest (by expiry); returns their hashes.
    virtual std::vector<std::string> capSessions(int64_t playerId, int keep) = 0;
    virtual int64_t countSessions(int64_t playerId) = 0;

    virtual std::optional<RequestRow> findRequest(int64_t playerId, const std::string& requestId) = 0;
    // False when the player already has a request of that id.
    virtual bool putRequest(const RequestRow& row) = 0;
    // Expired sessions and requests kept since before `requestsBefore`, of every player.
    virtual void pruneExpired(int64_t now, int64_t requestsBefore) = 0;

    virtual void insertRating(const std::string& pkg, const std::string& platform, const std::string& version,
                              int score, const std::string& msg, int64_t now) = 0;
};

class Store {
public:
    using Work = std::function<void(Tx&)>;
    using Done = std::function<void(bool committed)>;
    virtual ~Store() = default;

    // Queues `work`; `done` runs on a storage thread after the commit (true) or after a failure
    // (false: the work threw or the commit failed; nothing of it was kept).
    virtual void submit(Work work, Done done) = 0;
    // Finishes the queued work, then stops the storage threads. Submitting afterwards fails the work.
    virtual void stop() = 0;
    virtual std::string backendName() const = 0;

    // Runs work and waits; throws StorageError when it did not commit.
    void runSync(const Work& work);
};

// "sqlite:PATH" or "postgresql://..." / "postgres://...". Applies pending migrations when migrate is
// true, otherwise refuses a database whose schema is behind. Throws StorageError.
std::unique_ptr<Store> openStore(const std::string& url, int poolSize, bool migrate);
// Applies pending migrations; returns the schema version reached.
int migrateDatabase(const std::string& url);
int latestSchemaVersion();

} // namespace popgrove::server
