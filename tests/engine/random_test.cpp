/*
 * Checks the shared random generator: a seed set through InitState replays its draws, integer
 * ranges leave out their upper end and come out even, and float ranges stay within both ends.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using engine::Random;

TEST(RandomTest, ASeedReplaysTheSameDraws) {
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) out.push_back(Random::Range(0, 1000));
        return out;
    };
    Random::InitState(42);
    const auto first = draws();
    Random::InitState(42);
    EXPECT_EQ(draws(), first);
    Random::InitState(43);
    EXPECT_NE(draws(), first);
}

TEST(RandomTest, RangesAndUniformity) {
    Random::InitState(7);
    std::map<int, int> counts;
    for (int i = 0; i < 60000; ++i) {
        const int v = Random::Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        ++counts[v];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Six values, -2 to 3, share 60000 draws. The standard deviation is about 91, so 500 leaves
    // wide room.
    for (auto [value, n] : counts) EXPECT_NEAR(n, 10000, 500) << value;
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
}
