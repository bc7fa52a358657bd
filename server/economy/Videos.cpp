// Rewarded videos the advert network vouches for: each transaction id counts once, in the same
// transaction as the count it moves.
#include "economy/Rules.h"
#include "protocol/Daily.h"

namespace popgrove::server {

RewardOutcome applyRewardCallback(Tx& tx, PlayerContext& p, RewardCallbackRow cb) {
    RewardOutcome o;
    if (auto seen = tx.rewardCallback(cb.transId)) {
        if (seen->playerId != p.row.id) {
            o.refusal = "transaction id of another player";
            return o;
        }
        o.ok = true;
        o.counted = true;
        o.totalVideoNum = seen->totalAfter;
        return o;
    }
    p.counters.countVideos(p.today, 1);
    if (cb.placement == protocol::kSpinVideoPlacement) ++p.counters.spinVideoNum;
    cb.playerId = p.row.id;
    cb.totalAfter = p.counters.totalVideoNum;
    cb.createdAt = p.now;
    // Another process kept the same id first: run the unit again, which then answers the replay.
    if (!tx.insertRewardCallback(cb)) throw StorageError("reward callback raced", "23505");
    o.ok = true;
    o.counted = true;
    o.totalVideoNum = cb.totalAfter;
    return o;
}

} // namespace popgrove::server
