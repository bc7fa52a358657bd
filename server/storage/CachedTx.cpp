/*
 * Serves player rows from memory in front of another Tx, which still gets all writes and every
 * call that is not a player load. A row moves outwards in steps: a load or update puts it in
 * unit_, unitDone moves it to group_, and groupDone hands it to the shared PlayerCache once the
 * commit succeeded. Lookups try the same places in that order, newest copy first. The store calls
 * beginUnit before a unit's work, then unitDone or unitFailed, and groupDone at the end.
 */
#include "storage/CachedTx.h"

namespace popgrove::server {
namespace {

// Past this many rows the cache starts over with none.
constexpr size_t kMaxCachedPlayers = 50'000; // about 60 MB of rows

} // namespace

// Returns a copy, so the caller can use the row after the lock is released and another thread may
// replace or clear it meanwhile.
std::optional<PlayerRow> PlayerCache::find(int64_t id) {
    std::lock_guard lock(mu_);
    auto it = rows_.find(id);
    if (it == rows_.end()) return std::nullopt;
    return it->second;
}

std::optional<PlayerRow> PlayerCache::findUid(const std::string& uid) {
    std::lock_guard lock(mu_);
    auto u = byUid_.find(uid);
    if (u == byUid_.end()) return std::nullopt;
    auto it = rows_.find(u->second);
    if (it == rows_.end()) return std::nullopt;
    return it->second;
}

void PlayerCache::put(const PlayerRow& p) {
    std::lock_guard lock(mu_);
    // Both maps are emptied together, so byUid_ does not point at dropped rows. With 50,000 rows
    // held, the next put leaves just its own row, even if that id was held before.
    if (rows_.size() >= kMaxCachedPlayers) {
        rows_.clear();
        byUid_.clear();
    }
    // With version 7 kept, a put of version 6 is ignored and one of 7 or 8 replaces the row. The
    // uid is indexed on the first insert alone, which relies on a player's uid staying the same.
    auto [it, fresh] = rows_.try_emplace(p.id, p);
    if (fresh) byUid_.emplace(p.uid, p.id);
    else if (it->second.version <= p.version) it->second = p;
}

void PlayerCache::clear() {
    std::lock_guard lock(mu_);
    rows_.clear();
    byUid_.clear();
}

CachedTx::CachedTx(std::unique_ptr<Tx> inner, PlayerCache& cache, bool checkServed)
    : in_(std::move(inner)), cache_(cache), checkServed_(checkServed) {}

// Leaves group_ alone: rows of earlier units in the same commit stay visible to this one.
void CachedTx::beginUnit(bool strict) {
    strict_ = strict;
    unit_.clear();
    served_.clear();
}

// Has to run before unitDone, which empties served_.
void CachedTx::beforeCommit() {
    if (checkServed_)
        for (const auto& [id, row] : served_) in_->checkPlayer(row);
}

void CachedTx::unitFailed() {
    unit_.clear();
    served_.clear();
}

void CachedTx::unitDone() {
    for (auto& [id, row] : unit_) group_.insert_or_assign(id, std::move(row));
    unit_.clear();
    served_.clear();
}

// Rows of a failed commit are dropped here, so other users of the cache do not see them.
void CachedTx::groupDone(bool committed) {
    if (committed)
        for (const auto& [id, row] : group_) cache_.put(row);
    group_.clear();
}

// A hit in group_ needs no entry in served_, because that row belongs to the same commit. Strict
// units skip all three places and go to the database.
std::optional<PlayerRow> CachedTx::known(int64_t id) {
    if (strict_) return std::nullopt;
    if (auto it = unit_.find(id); it != unit_.end()) return it->second;
    if (auto it = group_.find(id); it != group_.end()) return it->second;
    auto row = cache_.find(id);
    if (row) {
        served_.insert_or_assign(id, *row);
        // Later loads in this unit then get this same row, even if another thread changes the
        // cache in between.
        unit_.insert_or_assign(id, *row);
    }
    return row;
}

std::optional<PlayerRow> CachedTx::knownUid(const std::string& uid) {
    if (strict_) return std::nullopt;
    // A row of the open group is newer than the cache's: known() looks there first.
    auto row = cache_.findUid(uid);
    // Can still come back empty when another thread cleared the cache after findUid; the caller
    // then reads the database.
    return row ? known(row->id) : std::nullopt;
}

// A missing player is not remembered, so each lookup of one goes to the database again.
std::optional<PlayerRow> CachedTx::read(std::optional<PlayerRow> row) {
    if (row) unit_.insert_or_assign(row->id, *row);
    return row;
}

std::optional<int64_t> CachedTx::findIdentity(const std::string& identity) { return in_->findIdentity(identity); }
// The new row is not put in unit_ here; it gets there with its first load or update.
void CachedTx::createPlayer(PlayerRow& p) { in_->createPlayer(p); }
bool CachedTx::linkIdentity(const std::string& identity, int64_t playerId) {
    return in_->linkIdentity(identity, playerId);
}

// forUpdate counts only on a miss: a row from memory takes no database lock.
std::optional<PlayerRow> CachedTx::loadPlayer(int64_t id, bool forUpdate) {
    if (auto r = known(id)) return r;
    return read(in_->loadPlayer(id, forUpdate));
}

std::optional<PlayerRow> CachedTx::loadPlayerByUid(const std::string& uid, bool forUpdate) {
    if (auto r = knownUid(uid)) return r;
    return read(in_->loadPlayerByUid(uid, forUpdate));
}

std::optional<PlayerRow> CachedTx::loadPlayer(int64_t id, bool forUpdate, const std::string& requestId,
                                              std::optional<RequestRow>& request) {
    // After a hit in memory the request stays empty, which means it was not looked up, not that no
    // answer is kept.
    request.reset();
    if (auto r = known(id)) return r;
    return read(in_->loadPlayer(id, forUpdate, requestId, request));
}

std::optional<PlayerRow> CachedTx::loadPlayerByUid(const std::string& uid, bool forUpdate, const std::string& requestId,
                                                   std::optional<RequestRow>& request) {
    request.reset();
    if (auto r = knownUid(uid)) return r;
    return read(in_->loadPlayerByUid(uid, forUpdate, requestId, request));
}

void CachedTx::updatePlayer(PlayerRow& p, int64_t now) {
    in_->updatePlayer(p, now);
    served_.erase(p.id); // the update checks the version itself
    // Stored after the inner call, so a throw there leaves unit_ as it was, and changes that call
    // makes to p are kept.
    unit_.insert_or_assign(p.id, p);
}

void CachedTx::checkPlayer(const PlayerRow& p) { in_->checkPlayer(p); }
void CachedTx::appendLedger(const LedgerRow& row) { in_->appendLedger(row); }
std::vector<LedgerRow> CachedTx::ledger(int64_t playerId, int limit) { return in_->ledger(playerId, limit); }
int64_t CachedTx::ledgerSum(int64_t playerId, const std::string& currency) {
    return in_->ledgerSum(playerId, currency);
}
bool CachedTx::claim(const std::string& scope, const std::string& key, int64_t playerId, int64_t now) {
    return in_->claim(scope, key, playerId, now);
}
bool CachedTx::insertRewardCallback(const RewardCallbackRow& row) { return in_->insertRewardCallback(row); }
std::optional<RewardCallbackRow> CachedTx::rewardCallback(const std::string& transId) {
    return in_->rewardCallback(transId);
}
int64_t CachedTx::insertWithdrawal(const WithdrawalRow& w) { return in_->insertWithdrawal(w); }
std::vector<WithdrawalRow> CachedTx::playerWithdrawals(int64_t playerId) { return in_->playerWithdrawals(playerId); }
std::vector<WithdrawalRow> CachedTx::recentWithdrawals(int limit) { return in_->recentWithdrawals(limit); }
std::vector<WithdrawalRow> CachedTx::withdrawalsByStatus(const std::string& status) {
    return in_->withdrawalsByStatus(status);
}
std::optional<WithdrawalRow> CachedTx::loadWithdrawal(int64_t id, bool forUpdate) {
    return in_->loadWithdrawal(id, forUpdate);
}
void CachedTx::setWithdrawalStatus(int64_t id, const std::string& status, int64_t now) {
    in_->setWithdrawalStatus(id, status, now);
}
void CachedTx::putSession(const std::string& tokenHash, int64_t playerId, int64_t expiresAt) {
    in_->putSession(tokenHash, playerId, expiresAt);
}
std::optional<SessionRow> CachedTx::sessionPlayer(const std::string& tokenHash, int64_t now) {
    return in_->sessionPlayer(tokenHash, now);
}
void CachedTx::purgeSessions(int64_t playerId, int64_t now) { in_->purgeSessions(playerId, now); }
std::vector<std::string> CachedTx::capSessions(int64_t playerId, int keep) { return in_->capSessions(playerId, keep); }
int64_t CachedTx::countSessions(int64_t playerId) { return in_->countSessions(playerId); }
std::optional<RequestRow> CachedTx::findRequest(int64_t playerId, const std::string& requestId) {
    return in_->findRequest(playerId, requestId);
}
// False is passed on as it is, since a load answered from memory could not report the kept answer
// earlier.
bool CachedTx::putRequest(const RequestRow& row) { return in_->putRequest(row); }
void CachedTx::pruneExpired(int64_t now, int64_t requestsBefore) { in_->pruneExpired(now, requestsBefore); }
void CachedTx::insertRating(const std::string& pkg, const std::string& platform, const std::string& version, int score,
                            const std::string& msg, int64_t now) {
    in_->insertRating(pkg, platform, version, score, msg, now);
}

} // namespace popgrove::server
