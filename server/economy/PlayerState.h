#pragma once
// A player's state as the economy rules see it: the server-owned counters (economy/Counters.h, kept
// in the player row's columns) and the client-kept record fields the save message may change (a JSON
// text in the player row); this module rolls the counters to a new day, reads the counters' text of
// older schemas, and builds the player record (UserInfo) in the client's key order for the login answer.
// Depends on config/ and storage/Records.h; no SQL, no HTTP.

#include "config/GameRecords.h"
#include "protocol/Day.h"
#include "storage/Records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace popgrove::server {

// Calendar days of the server's day zone: the protocol's day rule.
inline int64_t dayOf(int64_t epochMs, int offsetMinutes) { return protocol::DayIndex(epochMs, offsetMinutes); }

// The record's date-time ticks (100 ns since 0001-01-01, local time of the day zone) of a time.
constexpr int64_t kTicks19700101 = 621'355'968'000'000'000;
inline int64_t ticksOf(int64_t epochMs, int offsetMinutes) {
    return kTicks19700101 + (epochMs + int64_t{offsetMinutes} * 60000) * 10000;
}

// The JSON text the counters were kept as before they had columns: read when a database is migrated.
Counters parseCounters(const std::string& text);
std::string dumpCounters(const Counters& c);

// Client-kept fields with their new-record values (dictionaries as {"mkeys":[],"mvalues":[]}): the
// player record's members a save may set (protocol::ServerStoresFromSave).
ojson defaultClientData();
// Parsed client data over the defaults; a damaged text gives the defaults (and is logged).
ojson parseClientData(const std::string& text);

// The full player record, members in the protocol's order, client-kept ones from `client`;
// times in the day zone.
ojson buildUserInfo(const PlayerRow& p, const Counters& c, const ojson& client, int offsetMinutes);

} // namespace popgrove::server
