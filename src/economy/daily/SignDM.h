// SignDM: the daily check-in's reward table and collection rules. A reward is collected when the
// record's signDayRewardList holds its streak threshold (not its position). Collecting records the
// threshold at once and asks the server for coupon credit kind 7; the server's answer (or the next
// login) replaces the list with its own. Main thread only.
#pragma once

#include "protocol/Daily.h"
#include "shell/model/DataModelBase.h"

#include <array>
#include <cstdint>
#include <functional>

namespace economy {

class SignDM : public shell::DataModelBase {
public:
    const std::array<std::int32_t, protocol::kSignRewardCount>& signDays = protocol::kSignDays;
    const std::array<std::int32_t, protocol::kSignRewardCount>& signDaysReward = protocol::kSignDaysReward;

    bool IsCollected(int index) const;
    // Some reward the streak has reached is not collected yet.
    bool HasCanCollect() const;
    // Credits reward `index`; `done(paid)` (may be empty) after the credit ended and the record's
    // differences were uploaded.
    void AddReward(int index, std::function<void(bool)> done = {});
};

} // namespace economy
