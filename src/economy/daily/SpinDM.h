// SpinDM: the lucky wheel's six slots and the draw. The day's spins (spinNum) are the server's,
// taken from each wheel answer; the first spin of a day with free spins lands on slot 1; the amount
// paid is the server's answer to gold kind 2 or coupon kind 3 with the slot. Main thread only.
#pragma once

#include "protocol/Daily.h"
#include "shell/model/DataModelBase.h"

#include <functional>
#include <string>

namespace economy {

class SpinDM : public shell::DataModelBase {
public:
    static constexpr int kSlotCount = protocol::kWheelSlotCount;

    int moneyType(int index) const { return slot(index).moneyType; }
    int moneyNums(int index) const { return slot(index).moneyNums; }
    int moneyP(int index) const { return slot(index).moneyP; }
    std::string resNames(int index) const { return std::string(slot(index).resName); }
    bool IsRedpack(int index) const { return moneyType(index) == 1; }
    // "红包券" or "金币".
    std::string KindWord(int index) const { return IsRedpack(index) ? "红包券" : "金币"; }

    // The first spin of the day while free spins exist: slot 1 without a draw.
    bool IsForcedFirstSpin() const;
    int RandIndex() const;
    // The weighted walk for a draw r in [0, sum of weights); past the last slot, slot 1.
    static int IndexForDraw(int r);
    static int WeightSum();
    // Credits the slot; `ac(paid)` after the credit ended and the record's differences were uploaded.
    void SpinSuccess(int index, std::function<void(bool)> ac);
    // Analytics of a paid spin.
    void RewardIndex(int index);
    // The slot's icon sprite key.
    std::string GetIcon(int index) const { return resNames(index); }

private:
    static const protocol::WheelSlotInfo& slot(int index) { return protocol::kWheelSlots[static_cast<std::size_t>(index)]; }
};

} // namespace economy
