/*
 * Checks the small shared rules that need no record: masking a player's name, turning a time into
 * a day number in a given zone, sorting credit kinds into currencies, and looking up message
 * endpoints. The name and day tests run tables of cases, with byte sequences cut short and times
 * on either side of midnight. The day functions are also checked against each other, so a change
 * to one that breaks their agreement shows up here.
 */
#include "protocol/Credits.h"
#include "protocol/Day.h"
#include "protocol/Names.h"
#include "protocol/Paths.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The mask is two asterisks however many characters follow, so the result doesn't give away the
// name's length. A name of one character has nothing after it and stays as it is.
TEST(SimpleName, MasksAfterTheFirstCharacter) {
    struct Case {
        const char* name;
        const char* masked;
    } cases[] = {
        {"", ""},
        {"A", "A"},
        {"张", "张"},            // one three-byte character
        {"ab", "a**"},
        {"张三丰四", "张**"},
        {"😀x", "😀**"},         // four-byte first character
        {"é", "é"},
        {"\xE5\xBC", "\xE5\xBC"},  // a cut sequence is one character (one U+FFFD on screen)
        {"\xE5\xBC" "ab", "\xE5\xBC**"},
        {"\x80" "abc", "\x80**"}, // stray continuation byte counts as one character
    };
    for (const auto& c : cases) EXPECT_EQ(protocol::SimpleName(c.name), c.masked) << c.name;
}

// Times in the tables are milliseconds since 1970-01-01 00:00 UTC, and offsets are minutes east of
// UTC, so 480 is UTC+8.
constexpr std::int64_t kHour = 3'600'000;

TEST(DayRule, CountsDaysInTheConfiguredZone) {
    struct Case {
        std::int64_t ms;
        int offset;
        std::int64_t day;
    } cases[] = {
        {0, 0, 0},
        {protocol::kDayMs - 1, 0, 0},
        {protocol::kDayMs, 0, 1},
        // UTC+8: 16:00 UTC is midnight of the next day; one millisecond before is still the first.
        {16 * kHour - 1, 480, 0},
        {16 * kHour, 480, 1},
        // UTC-5: the zone's day 0 starts at 05:00 UTC; earlier is day -1.
        {5 * kHour - 1, -300, -1},
        {5 * kHour, -300, 0},
        // Before 1970: floor, not truncation towards zero.
        {-1, 0, -1},
        {-protocol::kDayMs, 0, -1},
        {-protocol::kDayMs - 1, 0, -2},
        // Half-hour zones.
        {18 * kHour + 30 * 60'000 - 1, 330, 0},
        {18 * kHour + 30 * 60'000, 330, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(protocol::DayIndex(c.ms, c.offset), c.day) << c.ms << " @" << c.offset;
        // The start must satisfy start <= ms < start + one day, and one millisecond earlier must
        // already be the previous day. For 16:00 UTC at offset 480 the start is that very instant,
        // 57,600,000.
        const std::int64_t start = protocol::StartOfDayMs(c.ms, c.offset);
        EXPECT_LE(start, c.ms);
        EXPECT_GT(start + protocol::kDayMs, c.ms);
        EXPECT_EQ(protocol::DayIndex(start, c.offset), c.day);
        EXPECT_EQ(protocol::DayIndex(start - 1, c.offset), c.day - 1);
    }
}

TEST(DayRule, SameInstantIsADifferentDayInAnotherZone) {
    const std::int64_t t = 20 * kHour;  // 1970-01-01 20:00 UTC
    EXPECT_EQ(protocol::DayIndex(t, 0), 0);
    EXPECT_EQ(protocol::DayIndex(t, 480), 1);
    EXPECT_EQ(protocol::DayIndex(t, -14 * 60), 0);
    // Four hours after t is 24:00 UTC, the next day there. At UTC+8 the two times are 04:00 and
    // 08:00 on January 2, one day.
    EXPECT_FALSE(protocol::SameDay(t, t + 4 * kHour, 0));
    EXPECT_TRUE(protocol::SameDay(t, t + 4 * kHour, 480));
    EXPECT_EQ(protocol::DayStartMs(1, 480), 16 * kHour);
}

TEST(Credits, KindsAndCurrencies) {
    for (int gold : {2, 8, 9}) EXPECT_TRUE(protocol::IsGold(gold)) << gold;
    for (int coupons : {1, 3, 4, 5, 6, 7}) {
        EXPECT_FALSE(protocol::IsGold(coupons)) << coupons;
        EXPECT_EQ(protocol::CurrencyOf(coupons), protocol::Currency::redpack);
    }
    // IsGold is false for an unknown kind as well as for coupons, so a caller must ask
    // IsCreditKind before reading false as coupons.
    for (int bad : {0, 10, -1, 12}) {
        EXPECT_FALSE(protocol::IsCreditKind(bad)) << bad;
        EXPECT_FALSE(protocol::IsGold(bad)) << bad;
    }
    EXPECT_EQ(protocol::FindCreditKind(7)->extraAnswerKey, "signDayRewardList");
    EXPECT_EQ(protocol::FindCreditKind(9)->extraAnswerKey, "curLevelID");
    EXPECT_EQ(protocol::FindCreditKind(8)->extraAnswerKey, "orderTotalCountForCompleted");
    EXPECT_TRUE(protocol::FindCreditKind(4)->extraAnswerKey.empty());
}

TEST(Paths, EveryMessageHasOnePathAndMethod) {
    EXPECT_EQ(protocol::PathOf(protocol::Message::adReward), "/api/ad/reward");
    EXPECT_EQ(protocol::FindEndpoint("/coin/coinInsert")->method, protocol::Method::post);
    EXPECT_EQ(protocol::FindEndpoint("/record/sureTime")->method, protocol::Method::get);
    EXPECT_EQ(protocol::FindEndpoint("/api/user/rating"), nullptr) << "the rating path is not prefixed";
    // Entries are told apart by address, so none is compared with itself. FindEndpoint gets only a
    // path, so two entries sharing one couldn't be told apart by it, even with different methods.
    for (const auto& a : protocol::kEndpoints)
        for (const auto& b : protocol::kEndpoints)
            if (&a != &b) {
                EXPECT_NE(a.path, b.path);
            }
}

} // namespace
