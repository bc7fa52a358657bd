// The server-owned counters' text of the older schema, which a migration reads into columns: a
// dedicated scanner, with the general JSON reader behind it for any text the scanner does not take.
#include "economy/PlayerState.h"

#include <gtest/gtest.h>

#include <climits>

using namespace popgrove::server;

namespace {

TEST(Counters, StoredTextRoundTripsAtTheLimits) {
    Counters c;
    c.day = kNever;
    c.spinNum = INT32_MAX;
    c.spinGoldDay = INT64_MAX;
    c.videoPrevNum = INT32_MIN;
    c.treeRestUntilMs = INT64_MIN;
    c.signList = {1, 3, 7};
    c.loginStreakDay = 20000;
    const std::string text = dumpCounters(c);
    Counters back = parseCounters(text);
    EXPECT_EQ(dumpCounters(back), text);
    EXPECT_EQ(back.signList, c.signList);
    EXPECT_EQ(back.treeRestUntilMs, INT64_MIN);
    // The text stays plain JSON that any reader takes.
    ojson j = ojson::parse(text);
    EXPECT_EQ(j["spinGoldDay"].get<int64_t>(), INT64_MAX);
    EXPECT_EQ(j["signList"], ojson::array({1, 3, 7}));
    EXPECT_EQ(j.size(), 32u);
}

TEST(Counters, TextsOutsideTheServersOwnShapeReadAsJson) {
    struct Case {
        const char* text;
        int64_t day;
        int32_t spinNum;
        std::vector<int32_t> signList;
    };
    const Case cases[] = {
        {R"({"day":5,"spinNum":2,"signList":[1,2]})", 5, 2, {1, 2}},
        {R"({ "day" : 5 , "spinNum" : 2 , "signList" : [ 4 ] })", 5, 2, {4}},
        {R"({"day":null,"spinNum":2,"note":"x","signList":[]})", kNever, 2, {}},
        {R"({"day":6.0,"spinNum":1,"later":{"a":[1]}})", 6, 1, {}},
        {R"({"spinNum":3,"spinNum":4})", kNever, 4, {}},
        {R"({})", kNever, 0, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        Counters c = parseCounters(k.text);
        EXPECT_EQ(c.day, k.day);
        EXPECT_EQ(c.spinNum, k.spinNum);
        EXPECT_EQ(c.signList, k.signList);
    }
    for (const char* bad : {"", "{", R"({"day":})", R"({"signList":[1,]})", R"({"day":1}x)"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseCounters(bad), std::exception);
    }
}

} // namespace
