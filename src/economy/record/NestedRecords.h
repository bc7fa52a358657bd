// The records nested in the player record: a garden plot (GroundInfo), one line of a garden order
// (GroundOrder) and a cash withdrawal the server recorded (MoneyWithdrawalRecord). Records and wire
// form are the protocol library's (`isUnlcok` spelling included); plain values, so copying one is
// the deep copy.
#pragma once

#include "economy/time/DateTime.h"
#include "engine/util/Json.h"
#include "protocol/Messages.h"
#include "protocol/PlayerRecord.h"

#include <vector>

namespace economy {

using protocol::GroundInfo;
using protocol::GroundOrder;

struct MoneyWithdrawalRecord : protocol::MoneyWithdrawalRecord {
    DateTime CreateTime() const;  // local
};

void to_json(engine::OrderedJson& j, const MoneyWithdrawalRecord& r);
// Absent members keep their defaults; wrong kinds throw RecordError.
void from_json(const engine::Json& j, MoneyWithdrawalRecord& r);
// A history as an answer's record carries it.
std::vector<MoneyWithdrawalRecord> WithdrawalHistory(std::vector<protocol::MoneyWithdrawalRecord> wire);

} // namespace economy
