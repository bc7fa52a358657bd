// The rating upload.
#include "net/NetFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "net/WwwRate.h"

using namespace net;

// Checks the rating upload for a good and a failing answer. The calls take no completion, so both
// tests watch the world's object count: the upload's object is added on sending, and the tests
// pump until the count is back where it was.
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
    // The byte 0xff is never valid in UTF-8, yet one request must still arrive and the object must
    // still go.
    WwwRate::Rate(1, std::string("bad \xff utf8"));
    ASSERT_TRUE(PumpUntil([&] { return engine::World::Get().objectCount() == before; }));
    ASSERT_EQ(server.Count(), 1u);
}
