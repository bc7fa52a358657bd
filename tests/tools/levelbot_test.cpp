// The level bot: the taps it considers legal, what it predicts a tap collects, and whole plays on the
// real board — every tap taken as a move, a seed replaying the same game.
#include "board/CombCtrl.h"
#include "board/MapIndex.h"
#include "board/ElementItem.h"
#include "board/TextBoard.h"
#include "board/rules/Groups.h"
#include "levelbot/Player.h"
#include "levelbot/Predict.h"
#include "levelbot/Snapshot.h"
#include "levelbot/Strategy.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace levelbot;
using board::test::TextBoard;

namespace {

// A settled board from rows drawn top first (see TextBoard.h); `covers` marks cells under a cover.
Snapshot Board(const std::vector<std::string>& rows, const std::map<int, int>& goals = {}, int movesLeft = 10,
               const std::set<std::pair<int, int>>& covers = {}) {
    TextBoard text(rows);
    Snapshot s(text.sizeX(), text.sizeY());
    for (int x = 0; x < text.sizeX(); ++x)
        for (int y = 0; y < text.sizeY(); ++y)
            s.Set(x, y, text.Exists(x, y), text.Ele(x, y), covers.count({x, y}) ? board::test::Catalogue('p') : nullptr);
    s.remaining = goals;
    s.movesLeft = movesLeft;
    s.rowOf = [](int code) {
        for (const char c : std::string("rybgRhvejqwWdp"))
            if (const Row* r = board::test::Catalogue(c); r && r->Code == code) return r;
        return static_cast<const Row*>(nullptr);
    };
    return s;
}

std::set<std::pair<int, int>> AsSet(const std::vector<Cell>& cells) {
    std::set<std::pair<int, int>> out;
    for (const Cell c : cells) out.insert({c.x, c.y});
    return out;
}

} // namespace

TEST(LevelBotTaps, OnlyGroupsOfTwoAndSpecialsAreLegal) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::set<std::pair<int, int>> legal;
    };
    const Case cases[] = {
        {"singles only", {"ryb", "bry"}, {}},
        {"a pair and a single", {"rrb", "gyb"}, {{0, 1}, {1, 1}, {2, 0}, {2, 1}}},
        {"a lone special is a move", {"rhb", "gyr"}, {{1, 1}}},
        {"obstacles and drop items never", {"qqd", "wwd"}, {}},
        {"holes split a colour", {"r#r", "gyb"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(AsSet(LegalTaps(Board(c.rows))), c.legal) << c.name;
}

TEST(LevelBotTaps, AMovingCellIsNotTapped) {
    Snapshot s = Board({"rrb", "gyb"});
    s.Set(0, 1, true, board::test::Catalogue('r'), nullptr, true);
    EXPECT_EQ(AsSet(LegalTaps(s)), (std::set<std::pair<int, int>>{{1, 1}, {2, 0}, {2, 1}}));
}

TEST(LevelBotPredict, CountsGoalsAsTheBoardWould) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::map<int, int> goals;
        Cell tap;
        double goalsExpected;
    };
    const Case cases[] = {
        {"goal colour only", {"rrg", "bbg"}, {{1, 9}}, {0, 1}, 2},
        {"capped at what is left", {"rrr", "gby"}, {{1, 2}}, {0, 1}, 2},
        // A balloon beside two cells of one group loses one hit, not two.
        {"neighbour damage once per move", {"rrq", "grr"}, {{12, 5}}, {0, 1}, 1},
        // The two-layer crate loses a layer: half a crate.
        {"a layer counts in part", {"rrW", "gby"}, {{13, 5}}, {1, 1}, 0.5},
        {"the row rocket sweeps its row", {"qhqq", "gbyr"}, {{12, 5}}, {1, 1}, 3},
        {"the bomb hits its square", {"qqqr", "qeqr", "bbbg"}, {{12, 9}}, {1, 1}, 5},
        // The tapped block becomes the special: four of the five are collected.
        {"a big group keeps its tapped cell", {"rrrrr", "gbygb"}, {{1, 9}}, {0, 1}, 4},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(PredictTap(Board(c.rows, c.goals), c.tap).goals, c.goalsExpected) << c.name;
}

TEST(LevelBotPredict, CoversAndChainsFollowTheRules) {
    // Covers on the group's cells are hit; a special a sweep meets fires with the full rules only.
    EXPECT_DOUBLE_EQ(PredictTap(Board({"rrg", "bbg"}, {{15, 4}}, 10, {{0, 1}, {1, 1}}), {0, 1}).goals, 2);
    const Snapshot chain = Board({"hrv", "qbq", "gyg"}, {{12, 4}});
    EXPECT_DOUBLE_EQ(PredictTap(chain, {0, 2}).goals, 1);
    EXPECT_DOUBLE_EQ(PredictTap(chain, {0, 2}, {.fullRules = false}).goals, 0);
}

TEST(LevelBotStrategy, StrongPlacesTheSpecialWhereItWillCollect) {
    // Five reds in a column: the special's row decides which balloons a row rocket would reach.
    const Snapshot s = Board({"qqqqr", "gbygr", "ygbyr", "bygbr", "gbygr"}, {{12, 4}});
    std::mt19937_64 rng(1);
    const auto tap = ChooseTap(s, Strategy::strong, rng);
    ASSERT_TRUE(tap);
    EXPECT_EQ(*tap, (Cell{4, 4}));
}

TEST(LevelBotStrategy, GreedyTakesTheMostGoalsAndElseTheBiggestGroup) {
    // Two greens and four blues: greens while green is a goal, else the bigger blue group.
    const std::vector<std::string> rows = {"rrgbb", "yygbb"};
    std::mt19937_64 rng(3);
    for (int i = 0; i < 20; ++i) {
        const auto goalTap = ChooseTap(Board(rows, {{4, 9}}), Strategy::greedy, rng);
        ASSERT_TRUE(goalTap);
        EXPECT_EQ(Board(rows).Ele(goalTap->x, goalTap->y), board::test::Catalogue('g'));
        const auto bigTap = ChooseTap(Board(rows), Strategy::greedy, rng);
        ASSERT_TRUE(bigTap);
        EXPECT_EQ(Board(rows).Ele(bigTap->x, bigTap->y), board::test::Catalogue('b'));
    }
    EXPECT_FALSE(ChooseTap(Board({"ryb", "bry"}), Strategy::greedy, rng));
}

namespace {

config::LevelData SmallLevel(int limit, int redGoal) {
    config::LevelData level;
    level.lvl = 12;
    level.sizeX = 7;
    level.sizeY = 7;
    level.target.limitNum = limit;
    level.target.randCodes = {1, 2, 3, 4};
    level.target.randCodesWeight = {10, 10, 10, 10};
    level.target.taskCodeNum[1] = redGoal;
    // Balloons and a crate row: obstacles the strategies must work around.
    level.data.push_back({1, 3, "12"});
    level.data.push_back({5, 3, "12"});
    for (int x = 0; x < 7; ++x) level.data.push_back({x, 0, "13"});
    return level;
}

class LevelBotPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        player = std::make_unique<Player>(std::string(POPGROVE_SOURCE) + "/assets/Pack/ExcelData/ElementInfo_General.csv");
    }
    static void TearDownTestSuite() { player.reset(); }
    static inline std::unique_ptr<Player> player;
};

} // namespace

TEST_F(LevelBotPlay, EveryTapIsAMoveTheBoardTakes) {
    for (const Strategy s : {Strategy::greedy, Strategy::strong}) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            int taps = 0;
            const RunResult r = player->Play(SmallLevel(30, 25), 12, s, seed, [&taps](const board::CombCtrl& c, Cell cell) {
                ++taps;
                const board::ElementItem* e = c.GetCell(cell)->Ele();
                ASSERT_TRUE(e && e->CanTap());
                EXPECT_TRUE(e->IsSpecialType() || board::GroupOf(c, cell).size() >= 2) << cell.x << "," << cell.y;
            });
            EXPECT_EQ(r.rejectedTaps, 0) << StrategyName(s) << " seed " << seed;
            EXPECT_FALSE(r.stuck);
            EXPECT_EQ(r.movesUsed, taps);
            EXPECT_GT(taps, 0);
            if (r.won) EXPECT_EQ(r.movesLeft, 30 - r.movesUsed);
            else EXPECT_EQ(r.movesUsed, 30);
        }
    }
}

TEST_F(LevelBotPlay, ASeedReplaysTheSameGame) {
    auto record = [](Strategy s, std::uint64_t seed) {
        std::vector<std::pair<int, int>> taps;
        const RunResult r = player->Play(SmallLevel(25, 30), 12, s, seed,
                                         [&taps](const board::CombCtrl&, Cell c) { taps.push_back({c.x, c.y}); });
        return std::make_tuple(taps, r.won, r.movesUsed, r.frames);
    };
    for (const Strategy s : {Strategy::greedy, Strategy::strong}) {
        const auto first = record(s, 7);
        // Another game in between must not leak into the replay.
        record(s, 8);
        EXPECT_EQ(record(s, 7), first) << StrategyName(s);
        EXPECT_NE(std::get<0>(record(s, 9)), std::get<0>(first)) << StrategyName(s);
    }
}

TEST_F(LevelBotPlay, WinsAndLossesAndTheBonus) {
    // Generous: won with moves left, so the leftover-move bonus starts.
    const RunResult easy = player->Play(SmallLevel(40, 5), 12, Strategy::strong, 1);
    EXPECT_TRUE(easy.won);
    EXPECT_TRUE(easy.bonus);
    EXPECT_GT(easy.movesLeft, 0);
    // One move for forty reds: lost, no bonus.
    const RunResult hopeless = player->Play(SmallLevel(1, 40), 12, Strategy::strong, 1);
    EXPECT_FALSE(hopeless.won);
    EXPECT_FALSE(hopeless.bonus);
    EXPECT_EQ(hopeless.movesUsed, 1);
}
