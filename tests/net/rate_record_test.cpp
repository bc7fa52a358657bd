// The rating upload and the ticker record's time text.
#include "net/NetFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "net/Record.h"
#include "net/WwwRate.h"

#include <cstdlib>
#include <ctime>

using namespace net;

// Checks the rating upload, and how a record turns its creation time into text and reads itself
// from JSON. The rating calls take no completion, so their tests follow the world's object count:
// it rises by one on sending and must return to its earlier value. The time test changes the
// process-wide time zone and has to put it back for later tests.
TEST_F(NetTest, RateSendsItsJsonAndRemovesItsObject) {
    Answer("/api/user/rating", R"({"success":true})");
    const std::size_t before = engine::World::Get().objectCount();
    WwwRate::Rate(4, "好玩 \"quoted\"");
    EXPECT_EQ(engine::World::Get().objectCount(), before + 1);
    ASSERT_TRUE(PumpUntil([&] { return engine::World::Get().objectCount() == before; }));
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].target, "/api/user/rating");
    EXPECT_EQ(reqs[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(reqs[0].body, R"({"pkg":"com.popgrove.test","platform":"android","version":"1.2.3","score":4,)"
                            R"("msg":"好玩 \"quoted\""})");
}

TEST_F(NetTest, RateFailureIsOnlyLoggedAndTheObjectStillGoes) {
    Answer("/api/user/rating", "down", 500);
    const std::size_t before = engine::World::Get().objectCount();
    // The byte 0xff never occurs in valid UTF-8; the rating must still reach the server.
    WwwRate::Rate(1, std::string("bad \xff utf8"));
    ASSERT_TRUE(PumpUntil([&] { return engine::World::Get().objectCount() == before; }));
    ASSERT_EQ(server.Count(), 1u);
}

TEST(RecordTest, TimeDescIsLocalMonthDayHourMinute) {
    const char* old = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    Record r;
    r.createAt = "1700000000000";  // 2023-11-14 22:13:20 UTC = 11-15 06:13 in UTC+8
    EXPECT_EQ(r.GetTimeDesc(), "11月15日6时13分");
    // The whole text must be a number that fits: a trailing letter, a decimal point, a leading
    // space or 20 digits, too many for 64 bits, all give empty text.
    for (const char* bad : {"", "abc", "17000x", "1.5", " 17", "99999999999999999999"}) {
        r.createAt = bad;
        EXPECT_EQ(r.GetTimeDesc(), "") << bad;
    }
    // An unset TZ is not the same as an empty one, so it is removed again and not set to "".
    if (old) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

TEST(RecordTest, FromJsonKeepsDefaultsForAbsentMembersAndRefusesWrongTypes) {
    auto r = Record::FromJson(engine::Json::parse(R"({"wechatName":"a","createAt":1700000000000})"));
    ASSERT_TRUE(r);
    // The number in the JSON is kept as its decimal text.
    EXPECT_EQ(r->createAt, "1700000000000");
    EXPECT_EQ(r->type, 0);
    // Nothing is converted: text for price, a fraction for type and an array as the root are each
    // refused.
    EXPECT_FALSE(Record::FromJson(engine::Json::parse(R"({"price":"3"})")));
    EXPECT_FALSE(Record::FromJson(engine::Json::parse(R"({"type":1.5})")));
    EXPECT_FALSE(Record::FromJson(engine::Json::parse(R"([1])")));
}
