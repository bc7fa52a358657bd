// Credit kinds 1..9 of the add-coin message: which currency each pays and which extra member its
// answer carries. Withdrawal tiers are typed 0 (gold) and 1 (red-packet coupons).
#pragma once

#include <string_view>

namespace protocol {

enum class Currency { gold, redpack };

struct CreditKind {
    int type;
    Currency currency;
    std::string_view what;
    std::string_view extraAnswerKey;  // empty: none
};

inline constexpr CreditKind kCreditKinds[] = {
    {1, Currency::redpack, "new-player red packet", ""},
    {2, Currency::gold, "lucky wheel gold", "spinNum"},
    {3, Currency::redpack, "lucky wheel coupons", "spinNum"},
    {4, Currency::redpack, "save box", ""},
    {5, Currency::redpack, "rewarded-video red packet", ""},
    {6, Currency::redpack, "money tree", "treeRedPackgeDayNum"},
    {7, Currency::redpack, "daily check-in", "signDayRewardList"},
    {8, Currency::gold, "garden order sold", "orderTotalCountForCompleted"},
    {9, Currency::gold, "level passed", "curLevelID"},
};

inline constexpr int kFirstCreditKind = 1;
inline constexpr int kLastCreditKind = 9;

constexpr const CreditKind* FindCreditKind(int type) {
    if (type < kFirstCreditKind || type > kLastCreditKind) return nullptr;
    return &kCreditKinds[type - kFirstCreditKind];
}
constexpr bool IsCreditKind(int type) { return FindCreditKind(type) != nullptr; }
// False for a type outside 1..9.
constexpr bool IsGold(int type) {
    const CreditKind* k = FindCreditKind(type);
    return k && k->currency == Currency::gold;
}
constexpr Currency CurrencyOf(int type) { return IsGold(type) ? Currency::gold : Currency::redpack; }
// The ledger's and the logs' name of a currency.
constexpr std::string_view CurrencyName(Currency c) { return c == Currency::gold ? "gold" : "redpack"; }

// `type` of a withdrawal tier and of a MoneyWithdrawalRecord.
inline constexpr int kGoldTier = 0;
inline constexpr int kRedpackTier = 1;
constexpr Currency TierCurrency(int tierType) { return tierType == kGoldTier ? Currency::gold : Currency::redpack; }

} // namespace protocol
