// The service registry: installed implementations, fallbacks, reset hooks.
#include "engine/core/Services.h"
#include "engine/util/Check.h"

#include <gtest/gtest.h>

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greet() = 0;
    // What Get returns while nothing is installed. The local static is built on first use and
    // stays valid afterwards, and its answer of 0 tells it apart from the installed values 7 and
    // 9.
    static Greeter& Fallback() {
        struct Silent final : Greeter {
            int Greet() override { return 0; }
        };
        static Silent silent;
        return silent;
    }
};

struct Loud final : Greeter {
    explicit Loud(int v) : value(v) {}
    int Greet() override { return value; }
    int value;
};

TEST(Services, InstalledThenFallbackAfterResetAndHooksRun) {
    engine::Services::Reset();
    EXPECT_EQ(engine::Services::Find<Greeter>(), nullptr);
    EXPECT_EQ(engine::Services::Get<Greeter>().Greet(), 0);

    engine::Services::Emplace<Greeter, Loud>(7);
    EXPECT_EQ(engine::Services::Get<Greeter>().Greet(), 7);
    engine::Services::Emplace<Greeter, Loud>(9);  // a second install replaces the first
    EXPECT_EQ(engine::Services::Get<Greeter>().Greet(), 9);

    static int counter = 0;
    static bool hooked = false;
    // The hook is registered once per process, even if the test is repeated. It outlives this
    // call, so counter has to be static too.
    if (!hooked) {
        engine::Services::OnReset([] { counter = 0; });
        hooked = true;
    }
    counter = 5;
    engine::Services::Reset();
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(engine::Services::Get<Greeter>().Greet(), 0);
}

TEST(CheckDeathTest, BrokenInvariantAborts) {
    int cells = 3;
    // The failing check runs in a child process, whose error output must match the text; the test
    // itself carries on.
    EXPECT_DEATH(POPGROVE_CHECK(cells < 3, "cell index inside the grid"), "cell index inside the grid");
    POPGROVE_CHECK(cells == 3, "never fires");
}

} // namespace
