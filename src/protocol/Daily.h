// The daily features' tables, shared by the client's screens and the server's rules: the check-in
// rewards by streak length, the lucky wheel's six slots with their draw weights, the wheel's first
// spin of the day and the advert placement of its paid spins.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace protocol {

inline constexpr int kSignRewardCount = 10;
// Streak days each check-in reward needs, by position; the record's collected list holds these.
inline constexpr std::array<std::int32_t, kSignRewardCount> kSignDays{3, 7, 10, 15, 20, 30, 50, 80, 100, 150};
// Yuan shown for each reward; the coupons paid are yuan x kCouponsPerSignYuan.
inline constexpr std::array<std::int32_t, kSignRewardCount> kSignDaysReward{1, 3, 5, 8, 10, 15, 20, 30, 50, 80};
inline constexpr std::int32_t kCouponsPerSignYuan = 10000;

// moneyType 1 pays coupons (credit kind 3), any other value gold (kind 2).
struct WheelSlotInfo {
    std::int32_t moneyType;
    std::int32_t moneyNums;  // the amount shown and paid
    std::int32_t moneyP;     // draw weight
    std::string_view resName;
};
inline constexpr int kWheelSlotCount = 6;
// Clockwise from the wheel's zero angle; the weights sum to 100.
inline constexpr std::array<WheelSlotInfo, kWheelSlotCount> kWheelSlots{{
    {2, 1500, 2, "spin_gold_1"},
    {1, 1000, 2, "spin_red_1"},
    {2, 500, 15, "spin_gold_2"},
    {1, 150, 20, "spin_red_2"},
    {2, 100, 33, "spin_gold_3"},
    {1, 100, 28, "spin_red_3"},
}};
// While the day has free spins, its first spin lands here.
inline constexpr int kFirstSpinSlot = 1;
// The rewarded video of a paid spin; the server counts these videos apart from the others.
inline constexpr std::string_view kSpinVideoPlacement = "20010";

constexpr bool WheelSlotPaysCoupons(int slot) { return kWheelSlots[static_cast<std::size_t>(slot)].moneyType == 1; }

} // namespace protocol
