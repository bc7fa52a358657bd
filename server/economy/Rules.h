#pragma once
// The money rules: what each credit kind 1..9 pays and when it refuses, what a withdrawal checks
// and debits, and which fields a save may change. Each rule works on a player row already locked by
// the caller's transaction and writes its ledger rows and once-only claims through the same Tx; the
// caller writes the player row back only when the rule reports a change.
// A refusal changes nothing and carries a short reason for the log and the metrics.

#include "config/ServerConfig.h"
#include "economy/PlayerState.h"
#include "storage/Store.h"

#include <optional>
#include <random>
#include <string>

namespace popgrove::server {

// Everything a rule may read or change of one player, already rolled to today.
struct PlayerContext {
    PlayerRow row;
    Counters counters;
    int64_t now = 0;   // epoch ms
    int64_t today = 0; // server day

    // The client-kept record, parsed from row.clientData on first use: most credits never read it,
    // and its parse is the largest cost of a request.
    ojson& client() {
        if (!client_) client_ = parseClientData(row.clientData);
        return *client_;
    }
    // Puts the counters and the record (when it was parsed) back into the row.
    void writeBack() {
        row.counters = counters;
        if (client_) row.clientData = client_->dump();
    }

private:
    std::optional<ojson> client_;
};

struct CreditOutcome {
    bool ok = false;
    std::string refusal; // set when !ok
    int type = 0;
    int64_t added = 0;
    int64_t balance = 0;
    ojson extra = ojson::object(); // spinNum, treeRedPackgeDayNum, signDayRewardList or curLevelID
};

bool isGoldKind(int type);

// `json` is the request's extra object (null when absent).
CreditOutcome applyCredit(const ServerConfig& cfg, Tx& tx, PlayerContext& p, int type, const ojson& json,
                          std::mt19937_64& rng);

struct WithdrawalOutcome {
    bool ok = false;
    std::string refusal;
    int64_t balance = 0; // of the tier's currency, after the debit
    int64_t payoutId = 0;
    int64_t cost = 0;
};

// type 0 gold tier, 1 red-packet tier; debits round(price x moneyP) and records a pending payout.
WithdrawalOutcome applyWithdrawal(const ServerConfig& cfg, Tx& tx, PlayerContext& p, int type, int id);

struct RewardOutcome {
    bool ok = false;
    std::string refusal;
    bool counted = false;
    int32_t totalVideoNum = 0;
};

// A verified rewarded-video callback (signature and time already checked): counts one video, once
// per transaction id; a replay answers what the first one did. cb.playerId is set from p.
RewardOutcome applyRewardCallback(Tx& tx, PlayerContext& p, RewardCallbackRow cb);

struct SaveOutcome {
    int accepted = 0;
    std::vector<std::string> ignored; // owned, unknown, mistyped or out-of-range members
};

// Applies the accepted members of a save body to p.client (and the streak stamps in p.counters).
SaveOutcome applySave(const ServerConfig& cfg, PlayerContext& p, const ojson& body);

} // namespace popgrove::server
