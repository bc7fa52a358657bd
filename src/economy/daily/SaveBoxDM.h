// The save box: today's coupons from rewarded videos (boxRedPackageNum_cur) and the previous day's,
// collectable (boxRedPackageNum_before), paid by the server as coupon credit kind 4.
//
// Collecting empties the previous day's box and saves before the credit is sent. When the credit
// fails or is refused (another coupon credit in flight included) those coupons go back into the
// box, so they stay collectable. Also the record's day rollover as the daily screens run it
// (CheckDailyRollover). Main thread only.
#pragma once

#include "economy/record/DayRollover.h"
#include "shell/model/DataModelBase.h"

#include <functional>
#include <string>

namespace economy {

class SaveBoxDM : public shell::DataModelBase {
public:
    bool CanCollect() const;
    // What the screen shows: today's box, plus the previous day's when it can be collected.
    int ShownAmount() const;
    // "{0}元": "0" for nothing, else the yuan at moneyP units per yuan, "#0.00".
    std::string YuanText() const;
    // Sends the previous day's box; `done(paid)` (may be empty) when the credit ended.
    void Collect(std::function<void(bool)> done = {});
};

// The record's day rollover (DayRollover.h) on the controller's clock and day zone, the one every
// part of the game runs: saved with upload when it changed the record (`save` false: the caller
// saves). Nothing happens before the controller follows a clock. The garden model's new-day order
// steps run inside it once the garden installs them.
DayChange CheckDailyRollover(bool save = true);
void SetGardenNewDayOrders(std::function<void()> steps);

} // namespace economy
