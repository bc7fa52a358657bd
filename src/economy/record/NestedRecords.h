// The records nested in the player record: a garden plot (GroundInfo), one line of a garden order
// (GroundOrder) and a cash withdrawal the server recorded (MoneyWithdrawalRecord).
//
// Plain values: copying one is the deep copy. JSON members carry the field names letter for letter
// (`isUnlcok` included); reading goes through the checked readers of JsonRead.h.
#pragma once

#include "economy/time/DateTime.h"
#include "engine/util/Json.h"

#include <cstdint>
#include <string>

namespace economy {

struct GroundInfo {
    bool isUnlcok = false;  // NOTE: stored and transmitted under this spelling
    std::int32_t plantSeed = 0;     // seed code growing here; 0 = empty
    std::int64_t plantTime = 0;     // ticks
    bool isRandWorm = false;        // the worm roll for this growth was made
    std::int64_t wormShowTime = 0;  // ticks; 0 = no worm
    std::int64_t wormMissTime = 0;  // ticks; 0 = not removed yet
    bool isComplete = false;        // fruit ripe
    std::int32_t waterCutTime = 0;  // seconds of growth credited by watering

    // Every field back to zero/false except isUnlcok.
    void Reset();
    // All eight fields equal.
    bool IsSame(const GroundInfo& other) const;
};

struct GroundOrder {
    std::int32_t targetNum = 0;
    std::int32_t completeNum = 0;
    // Only the delivered count is compared: the target of a line never changes once it exists.
    bool IsSame(const GroundOrder& other) const { return completeNum == other.completeNum; }
};

struct MoneyWithdrawalRecord {
    std::int32_t typeId = 0;   // tier id
    std::int32_t type = 0;     // 0 gold tier, 1 red-packet tier
    std::string price;         // yuan, as text
    std::int64_t createAt = 0; // ms since the epoch (UTC)

    DateTime CreateTime() const;  // local
};

void to_json(engine::OrderedJson& j, const GroundInfo& g);
void to_json(engine::OrderedJson& j, const GroundOrder& o);
void to_json(engine::OrderedJson& j, const MoneyWithdrawalRecord& r);
// Absent members keep their defaults; wrong kinds throw RecordError.
void from_json(const engine::Json& j, GroundInfo& g);
void from_json(const engine::Json& j, GroundOrder& o);
void from_json(const engine::Json& j, MoneyWithdrawalRecord& r);

} // namespace economy
