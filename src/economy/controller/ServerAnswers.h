// The economy's one reader and applier of each server answer. The server link (ServerPorts.h) hands
// over the raw answer text; these read it whole and check it before anything changes, then apply
// it in the answer's step order. The answers' records, member names and reading rules are the
// protocol library's (protocol/Messages.h). Each returns whether the answer counts as a success for its caller.
//
// Common rule: a failed transfer, a text that is not a JSON object, or `success` not true is a
// failure, logged, and changes nothing. Main thread only.
#pragma once

#include "economy/config/TierConfigs.h"
#include "economy/ports/ServerPorts.h"
#include "engine/util/Json.h"
#include "protocol/Messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace economy {

class GameMgr;

// The answer's "data" (null when absent) when it counts as a success; nullopt otherwise (logged).
std::optional<engine::Json> ReadEnvelope(std::string_view message, bool ok, const std::string& text);

// Login: uid, inviteId, server time and day zone, server record copy, ad configuration, the update
// fields, merge into the local record, withdrawal history, gameVersion, game configuration. The
// required members (uid, time, gameData) and every present member are read first; any of the wrong
// shape fails the whole answer.
bool ApplyLoginAnswer(GameMgr& g, bool ok, const std::string& text);

// Add coin: step 1 the update fields (present and not empty), step 2 the balance of the kind and the
// kind's extra member, then the server's video count. A step of the wrong shape is logged and
// skipped; the answer still counts as a success.
bool ApplyCreditAnswer(GameMgr& g, bool ok, const std::string& text);

// Withdrawal: the update fields, the balance of the answered type (the asked type and id stand in
// for missing ones), the withdrawal history, the video count, the success screen, RefreshMoney.
// A part that does not read is logged and skipped: the server has paid.
bool ApplyWithdrawalAnswer(GameMgr& g, const WithdrawalRequest& asked, bool ok, const std::string& text);

// Money configuration: each list, or missing when it is absent or does not read.
using protocol::MoneyConfigAnswer;
std::optional<MoneyConfigAnswer> ReadMoneyConfigAnswer(bool ok, const std::string& text);

// The pseudo-money ladder into the money model.
bool ApplyShamAnswer(bool ok, const std::string& text);
// The ticker records into the controller; one record of the wrong shape fails the whole list.
bool ApplyLampAnswer(GameMgr& g, bool ok, const std::string& text);
// The server clock ("time", a number, truncated).
bool ApplyServerTimeAnswer(GameMgr& g, bool ok, const std::string& text);
// The rewarded-video callback's answer: the server's video count.
bool ApplyRewardAnswer(GameMgr& g, bool ok, const std::string& text);

} // namespace economy
