/*
 * Adapts the protocol library's withdrawal record to the economy type by casting to the base, so
 * the wire form stays defined in one place.
 */
#include "economy/record/NestedRecords.h"

#include "economy/time/mTools.h"

namespace economy {

DateTime MoneyWithdrawalRecord::CreateTime() const { return mTools::GetTimeMillisToLocal(createAt); }

void to_json(engine::OrderedJson& j, const MoneyWithdrawalRecord& r) {
    j = protocol::Write(static_cast<const protocol::MoneyWithdrawalRecord&>(r));
}

void from_json(const engine::Json& j, MoneyWithdrawalRecord& r) {
    protocol::ReadOver(j, static_cast<protocol::MoneyWithdrawalRecord&>(r));
}

// Taken by value so that each record can be moved out; order and count are kept.
std::vector<MoneyWithdrawalRecord> WithdrawalHistory(std::vector<protocol::MoneyWithdrawalRecord> wire) {
    std::vector<MoneyWithdrawalRecord> out;
    out.reserve(wire.size());
    for (auto& r : wire) out.push_back(MoneyWithdrawalRecord{std::move(r)});
    return out;
}

} // namespace economy
