// Rules of specials and goals: the special a group size makes, the combination a cluster fires, the
// cells each sweep hits in order, the ball rings' exact cover, goal counts capped at the goal, and
// the level screen's star thresholds.
#include "board/rules/Goals.h"
#include "board/rules/ElementSpecials.h"
#include "shell/level/LevelView.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace board;

namespace {

std::vector<Cell> Flat(const SweepPlan& plan) {
    std::vector<Cell> all;
    for (const auto& step : plan) all.insert(all.end(), step.begin(), step.end());
    return all;
}

} // namespace

TEST(SpecialRules, GroupSizeDecidesTheSpecial) {
    auto ball = [](int code) { return 20 + code; };
    int draw = 0;
    auto rand = [&draw] { return draw; };
    EXPECT_EQ(SpecialCodeForGroup(4, 1, rand, ball), 0);
    for (std::size_t n : {5u, 6u}) {
        draw = 49;
        EXPECT_EQ(SpecialCodeForGroup(n, 1, rand, ball), kRocketCodeA);
        draw = 50;
        EXPECT_EQ(SpecialCodeForGroup(n, 1, rand, ball), kRocketCodeB);
    }
    for (std::size_t n : {7u, 8u}) EXPECT_EQ(SpecialCodeForGroup(n, 1, rand, ball), kBombCode);
    for (std::size_t n : {9u, 20u}) EXPECT_EQ(SpecialCodeForGroup(n, 3, rand, ball), 23);
}

TEST(SpecialRules, CombinationChoice) {
    struct Case {
        std::vector<std::string> types;
        Combination want;
    };
    const Case cases[] = {
        {{"j", "j"}, Combination::J_J},
        {{"h", "j", "e", "j"}, Combination::J_J},
        {{"j", "e", "e"}, Combination::J_E},
        {{"e", "j", "h"}, Combination::J_E},
        {{"v", "j"}, Combination::J_HV},
        {{"j", "red"}, Combination::None},
        {{"h", "v"}, Combination::HV},
        {{"h", "h", "h"}, Combination::HV},
        {{"e", "e", "h", "v", "h"}, Combination::E_E},
        {{"e", "v"}, Combination::HV_E},
        {{"e"}, Combination::None},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseCombination(c.types), c.want) << CombinationName(c.want);
}

TEST(SpecialRules, RowRocketFromTheEdgeAndFromTheMiddle) {
    // Column 0 of an 8-wide board: seven steps to the right only.
    const SweepPlan edge = RowRocketPlan(0, 2, 8);
    ASSERT_EQ(edge.size(), 7u);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(edge[k - 1], (std::vector<Cell>{{k, 2}}));
    // Column 3: both sides for three steps, then (7, y) alone.
    const SweepPlan mid = RowRocketPlan(3, 0, 8);
    ASSERT_EQ(mid.size(), 4u);
    EXPECT_EQ(mid[0], (std::vector<Cell>{{2, 0}, {4, 0}}));
    EXPECT_EQ(mid[2], (std::vector<Cell>{{0, 0}, {6, 0}}));
    EXPECT_EQ(mid[3], (std::vector<Cell>{{7, 0}}));
    // The column rocket is the same along y.
    const SweepPlan column = ColumnRocketPlan(4, 6, 8);
    ASSERT_EQ(column.size(), 6u);
    EXPECT_EQ(column[0], (std::vector<Cell>{{4, 5}, {4, 7}}));
    EXPECT_EQ(column[5], (std::vector<Cell>{{4, 0}}));
}

TEST(SpecialRules, RocketsTogetherCrossAtTheCentre) {
    const SweepPlan plan = CrossRocketPlan(3, 3, 8, 8);
    ASSERT_EQ(plan.size(), 5u); // k = 0 … 4; k = 5 ends the sweep
    EXPECT_EQ(plan[0], (std::vector<Cell>(4, Cell{3, 3})));
    EXPECT_EQ(plan[1], (std::vector<Cell>{{2, 3}, {4, 3}, {3, 2}, {3, 4}}));
    EXPECT_EQ(plan[4], (std::vector<Cell>{{7, 3}, {3, 7}}));
    std::set<std::pair<int, int>> hit;
    for (const Cell c : Flat(plan)) hit.insert({c.x, c.y});
    EXPECT_EQ(hit.size(), 15u); // row 3 and column 3
}

TEST(SpecialRules, RocketAndBombBandAtACorner) {
    const SweepPlan plan = BandRocketPlan(0, 0, 5, 4);
    std::set<std::pair<int, int>> hit;
    for (const Cell c : Flat(plan)) {
        EXPECT_TRUE(c.x <= 1 || c.y <= 1) << c.x << "," << c.y; // rows 0-1 and columns 0-1 only
        hit.insert({c.x, c.y});
    }
    EXPECT_EQ(hit.size(), 5u * 2 + 4u * 2 - 4);
    EXPECT_EQ(plan.size(), 5u); // k = 0 … 4 along the longer side
}

TEST(SpecialRules, BlastSquares) {
    EXPECT_EQ(BlastSquare(0, 0, 1, 8, 8).size(), 4u);
    const auto mid = BlastSquare(4, 4, 1, 8, 8);
    ASSERT_EQ(mid.size(), 9u);
    EXPECT_EQ(mid.front(), (Cell{3, 3}));
    EXPECT_EQ(mid[1], (Cell{3, 4})); // dy inner
    EXPECT_EQ(BlastSquare(4, 4, 2, 9, 9).size(), 25u);
    EXPECT_EQ(BlastSquare(8, 0, 2, 9, 9).size(), 9u);
}

TEST(SpecialRules, BallRingsCoverTheBoardOnce) {
    const std::pair<int, int> boards[] = {{9, 9}, {8, 8}, {5, 7}, {1, 1}, {7, 3}};
    for (const auto& [w, h] : boards)
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                std::map<std::pair<int, int>, int> seen;
                for (const Cell c : Flat(BallRingsPlan(x, y, w, h))) ++seen[{c.x, c.y}];
                ASSERT_EQ(seen.size(), static_cast<std::size_t>(w * h)) << w << "x" << h << " at " << x << "," << y;
                for (const auto& [cell, n] : seen) ASSERT_EQ(n, 1);
            }
    // Ring 1 is the 2 × 2 square whose upper-right cell is the centre.
    EXPECT_EQ(BallRing(4, 4, 1, 9, 9), (std::vector<Cell>{{3, 3}, {3, 4}, {4, 3}, {4, 4}}));
}

TEST(GoalRules, CountsStopAtTheGoalAndAfterCompletion) {
    GoalMap goals;
    goals.Set(1, 2);
    goals.Set(3, 1);
    GoalMap got;
    EXPECT_FALSE(CountRemoval(goals, got, 2, false).counted); // not a goal code
    EXPECT_TRUE(CountRemoval(goals, got, 1, false).counted);
    const GoalCount second = CountRemoval(goals, got, 1, false);
    EXPECT_TRUE(second.counted && second.codeReached);
    EXPECT_FALSE(CountRemoval(goals, got, 1, false).counted); // past the goal
    EXPECT_FALSE(AllGoalsMet(goals, got));
    EXPECT_TRUE(CountRemoval(goals, got, 3, false).codeReached);
    EXPECT_TRUE(AllGoalsMet(goals, got));
    EXPECT_EQ(*got.Find(1), 2);
    GoalMap after;
    EXPECT_FALSE(CountRemoval(goals, after, 1, true).counted); // the level is complete
    EXPECT_FLOAT_EQ(GoalFraction(3, 3), 1.0f);
    EXPECT_FLOAT_EQ(GoalFraction(0, 0), 1.0f);
}

TEST(LevelScreen, StarThresholds) {
    const std::pair<float, int> cases[] = {{0.19f, 0}, {0.2f, 1}, {0.44f, 1}, {0.45f, 2},
                                           {0.69f, 2}, {0.7f, 3}, {1.0f, 3}};
    for (const auto& [f, stars] : cases) EXPECT_EQ(shell::LevelView::StarsForFraction(f), stars) << f;
}
