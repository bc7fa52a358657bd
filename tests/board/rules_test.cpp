// Board rules on boards drawn as text: groups, fill sources, the move scan, shuffle planning, the
// weighted draw, the camera fit, frame pieces and the mask picture.
#include "TextBoard.h"
#include "board/rules/Fill.h"
#include "board/rules/Groups.h"
#include "board/rules/MoveScan.h"
#include "board/rules/Setup.h"
#include "board/rules/Shape.h"
#include "board/rules/Shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace board;
using board::test::TextBoard;

namespace {
std::set<std::pair<int, int>> AsSet(const std::vector<Cell>& cells) {
    std::set<std::pair<int, int>> s;
    for (const Cell c : cells) s.insert({c.x, c.y});
    return s;
}
} // namespace

TEST(BoardGroups, CornerContactSeparatesAndEqualTypeTextJoinsCodes) {
    TextBoard board({
        "rb.",
        "br.",
        "rRy",
    });
    // The red at (0, 2) touches the red at (1, 1) only at a corner. (0, 0) and (1, 0) have different
    // codes but share the EleType text "red".
    EXPECT_EQ(GroupOf(board, {0, 2}).size(), 1u);
    const auto bottom = GroupOf(board, {0, 0});
    EXPECT_EQ(AsSet(bottom), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(bottom.front(), (Cell{0, 0}));
}

TEST(BoardGroups, WalkOrderIsDepthFirstAboveBelowLeftRight) {
    TextBoard board({
        "rrr",
        "r.r",
        "rrr",
    });
    const auto g = GroupOf(board, {1, 0});
    const std::vector<Cell> expected = {{1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}};
    EXPECT_EQ(g, expected);
}

TEST(BoardGroups, ObstaclesNeverJoinAndSpecialsClusterAcrossKinds) {
    TextBoard board({
        "hvq",
        "erd",
        "jwr",
    });
    EXPECT_TRUE(GroupOf(board, {2, 2}).empty()); // the balloon is not a group member
    EXPECT_TRUE(GroupOf(board, {2, 1}).empty()); // nor the duck
    EXPECT_EQ(GroupOf(board, {1, 1}).size(), 1u);
    EXPECT_EQ(AsSet(SpecialClusterOf(board, {0, 2})), (std::set<std::pair<int, int>>{{0, 2}, {1, 2}, {0, 1}, {0, 0}}));
}

TEST(BoardFill, SourcesPassHolesStopAtWoodAndWaitingBombs) {
    TextBoard board({
        "rbr",
        "#w.",
        "..y",
        "...",
    });
    // Column 0: the hole is passed, the red at the top comes down.
    EXPECT_EQ(FindFillSource(board, 0, 0).kind, FillSource::MoveDown);
    EXPECT_EQ(FindFillSource(board, 0, 0).fromY, 3);
    // Column 1: the crate stops the flow below it.
    EXPECT_EQ(FindFillSource(board, 1, 1).kind, FillSource::Blocked);
    EXPECT_FALSE(CheckCanFill(board, 1, 0));
    // Column 2: the nearest element moves, not the top one.
    EXPECT_EQ(FindFillSource(board, 2, 0).fromY, 1);
    // A cell with an element needs nothing; the empty top cell gets a new block.
    EXPECT_FALSE(CheckCanFill(board, 2, 1));
    EXPECT_EQ(FindFillSource(board, 2, 2).kind, FillSource::MoveDown);
    board.blocked = {{2, 1}};
    EXPECT_FALSE(CheckCanFill(board, 2, 0));
    TextBoard top({"r.", "bb"});
    EXPECT_EQ(FindFillSource(top, 1, 1).kind, FillSource::NewBlock);
}

TEST(BoardMoveScan, HintGroupForecastAndSpecialsCountAsMoves) {
    TextBoard board({
        "rrrrrrr",
        "ybybyby",
        "gbgbgyy",
    });
    const auto scan = ScanMoves(board, true, true);
    EXPECT_TRUE(scan.hasMove);
    // Column-major from the bottom-left: the first group of two or more met is the top red row, not
    // the yellow group at the right that is also a move.
    ASSERT_EQ(scan.promptList.size(), 7u);
    EXPECT_EQ(scan.promptList.front(), (Cell{0, 2}));
    ASSERT_TRUE(scan.guide1.has_value());
    EXPECT_EQ(scan.guide1->size(), 7u);
    EXPECT_FALSE(scan.guide2.has_value());
    EXPECT_STREQ(ForecastSuffix(7), "_e");
    EXPECT_STREQ(ForecastSuffix(4), "");
    EXPECT_STREQ(ForecastSuffix(5), "_hv");
    EXPECT_STREQ(ForecastSuffix(6), "_hv");
    EXPECT_STREQ(ForecastSuffix(8), "_e");
    EXPECT_STREQ(ForecastSuffix(9), "_j");

    TextBoard lone({"rbg", "byr", "wev"});
    const auto s2 = ScanMoves(lone, false, true);
    EXPECT_TRUE(s2.hasMove); // two touching specials
    EXPECT_EQ(s2.promptList, (std::vector<Cell>{{1, 0}, {2, 0}}));
    ASSERT_TRUE(s2.guide2.has_value());
    TextBoard dead({"rbg", "byr", "wey"});
    EXPECT_TRUE(ScanMoves(dead, false, false).hasMove); // a single special is a move
    TextBoard none({"rbg", "byr", "wqy"});
    EXPECT_FALSE(ScanMoves(none, false, false).hasMove);
}

TEST(BoardShuffle, FirstDuplicatePairGoesToFirstTouchingPair) {
    TextBoard board({
        "rbw",
        "gyr",
    });
    const auto plan = CanRefreshToTap2(board);
    EXPECT_EQ(plan.refreshMIs.size(), 5u); // the crate stays out
    EXPECT_EQ(plan.canRefresEls, (std::vector<Cell>{{0, 1}, {2, 0}}));
    // Codes in first-met order: g (0,0) — no gone-through neighbour; r (0,1): below is (0,0).
    EXPECT_EQ(plan.canRefreshMis, (std::vector<Cell>{{0, 1}, {0, 0}}));
    ASSERT_TRUE(CanShuffle(plan));
    const auto moves = AssignShuffle(plan, [](int) { return 0; });
    ASSERT_EQ(moves.size(), 5u);
    std::set<std::pair<int, int>> targets;
    for (const auto& m : moves) targets.insert({m.to.x, m.to.y});
    EXPECT_EQ(targets.size(), 5u); // a permutation of the movable cells
    EXPECT_EQ(moves[3].to, (Cell{0, 1}));
    EXPECT_EQ(moves[4].to, (Cell{0, 0}));
    EXPECT_EQ(moves[3].from, (Cell{0, 1}));
    EXPECT_EQ(moves[4].from, (Cell{2, 0}));
}

TEST(BoardShuffle, AllDistinctCodesRecolourTouchingPairOrNothing) {
    TextBoard distinct({"rb", "gy"});
    EXPECT_FALSE(CanShuffle(CanRefreshToTap2(distinct)));
    EXPECT_EQ(FindMapIndexCanRefreshToTap(distinct), (std::vector<Cell>{{0, 1}, {0, 0}}));
    TextBoard apart({"r#b", "###", "g#r"});
    const auto plan = CanRefreshToTap2(apart);
    EXPECT_EQ(plan.canRefresEls.size(), 2u); // a duplicate exists
    EXPECT_TRUE(plan.canRefreshMis.empty()); // but no movable cells touch
    EXPECT_FALSE(CanShuffle(plan));
    EXPECT_TRUE(FindMapIndexCanRefreshToTap(apart).empty());
    TextBoard walled({"rqr", "qdq"});
    EXPECT_TRUE(FindMapIndexCanRefreshToTap(walled).empty());
}

TEST(BoardSetup, WeightedDrawAndCameraFit) {
    int calls = 0;
    auto fixed = [&](int r) {
        return [&calls, r](int) {
            ++calls;
            return r;
        };
    };
    EXPECT_EQ(RandElementCode({1, 2, 3}, {0, 0, 5}, fixed(0)), 3);
    EXPECT_EQ(RandElementCode({1, 2, 3}, {0, 0, 5}, fixed(4)), 3);
    calls = 0;
    EXPECT_EQ(RandElementCode({1, 2, 3}, {0, 0, 0}, fixed(2)), 1);
    EXPECT_EQ(calls, 0); // a zero total draws nothing
    EXPECT_EQ(RandElementCode({1, 2}, {3, 2}, fixed(2)), 1);
    EXPECT_EQ(RandElementCode({1, 2}, {3, 2}, fixed(3)), 2);
    EXPECT_EQ(RandElementCode({}, {}, fixed(0)), 0);
    EXPECT_EQ(RandElementCode({4}, {1, 1, 1}, fixed(2)), 4); // more weights than codes
    EXPECT_NEAR(AdaptiveCameraSize(0.5f), 9.6f, 1e-4);
    EXPECT_FLOAT_EQ(AdaptiveCameraSize(0.5625f), 8.5f);
    EXPECT_FLOAT_EQ(AdaptiveCameraSize(0.75f), 8.5f);
    EXPECT_NEAR(AdaptiveCameraSize(0.45454544f), 10.4f, 1e-4);
    const std::string hole = "-1", ten = "10", cover = "15";
    EXPECT_TRUE(IsHoleCode(&hole));
    EXPECT_TRUE(HasNullOnInitCode(&ten));
    EXPECT_FALSE(HasNullOnInitCode(&cover));
    EXPECT_FALSE(HasNullOnInitCode(nullptr));
}

// A board already clear of the bars keeps the camera; one that reaches a bar is moved, and one
// taller than the room between them is zoomed out to fill it exactly.
TEST(BoardSetup, CameraFitKeepsTheBoardBetweenTheBars) {
    const ScreenRoom bars{0.25f, 0.15f};
    struct Case {
        const char* what;
        float bottom, top, centre;
        ScreenRoom room;
        float size, y;
    } cases[] = {
        {"small board, unchanged", -1, 6, 3, bars, 8.5f, 3},
        {"reaches the upper bar, camera raised", -1, 9, 4, bars, 8.5f, 4.75f},
        {"reaches the lower bar, camera lowered", -4.5f, 5, 2, bars, 8.5f, 1.45f},
        {"taller than the room, zoomed out", -1.5f, 9, 4.5f, {0.25f, 0.2f}, 9.5454545f, 4.2272727f},
        {"no bars", -1.5f, 9, 4.5f, {}, 8.5f, 4.5f},
        {"bars leave nothing free", -1, 6, 3, {0.6f, 0.5f}, 8.5f, 3},
    };
    for (const Case& c : cases) {
        const CameraFit fit = FitCamera(8.5f, c.centre, c.bottom, c.top, c.room);
        EXPECT_NEAR(fit.orthographicSize, c.size, 1e-4) << c.what;
        EXPECT_NEAR(fit.y, c.y, 1e-4) << c.what;
        if (c.room.top + c.room.bottom >= 1) continue;
        EXPECT_LE(c.top, fit.y + fit.orthographicSize * (1 - 2 * c.room.top) + 1e-4) << c.what;
        EXPECT_GE(c.bottom, fit.y - fit.orthographicSize * (1 - 2 * c.room.bottom) - 1e-4) << c.what;
    }
}

namespace {
CellExists From(const TextBoard& b) {
    return [&b](int x, int y) { return b.CheckInArea(x, y) && b.Exists(x, y); };
}
std::map<int, int> EdgeKinds(const TextBoard& b) {
    std::map<int, int> kinds;
    for (int i = 0; i <= b.sizeX(); ++i)
        for (int j = 0; j <= b.sizeY(); ++j)
            if (auto k = EdgeKind(From(b), i, j)) ++kinds[*k];
    return kinds;
}
int Transparent(const MaskPicture& m) {
    return static_cast<int>(std::count(m.transparent.begin(), m.transparent.end(), true));
}
} // namespace

TEST(BoardFrame, RectangleLShapeAndCornerContact) {
    TextBoard rect({"rrr", "rrr"});
    EXPECT_EQ(EdgeKinds(rect), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 1}, {7, 1}}));
    EXPECT_EQ(*EdgeKind(From(rect), 0, 0), 3); // bottom-left corner: only UR exists
    EXPECT_EQ(*EdgeKind(From(rect), 3, 2), 1); // top-right corner: only LL exists
    EXPECT_FALSE(EdgeKind(From(rect), 1, 1).has_value());

    TextBoard ell({"r#", "rr"});
    const auto kinds = EdgeKinds(ell);
    int threeCell = 0;
    for (const auto& [k, n] : kinds)
        if (k >= 10) threeCell += n;
    EXPECT_EQ(threeCell, 1);
    EXPECT_EQ(*EdgeKind(From(ell), 1, 1), 13); // the inner corner: all but UR, the hole
    TextBoard diag({"#r", "r#"});
    EXPECT_EQ(*EdgeKind(From(diag), 1, 1), 8); // UR and LL
    TextBoard diag2({"r#", "#r"});
    EXPECT_EQ(*EdgeKind(From(diag2), 1, 1), 9); // UL and LR
    EXPECT_STREQ(edgeIndex_Name[10], "back3_3");
}

TEST(BoardMask, FullEightByEightHasTwentyFiveTransparentPixels) {
    TextBoard full(std::vector<std::string>(8, "rrrrrrrr"));
    const auto mask = MaskTransparency(From(full), 8, 8);
    EXPECT_EQ(mask.width, 400);
    EXPECT_EQ(mask.height, 410);
    EXPECT_EQ(Transparent(mask), 25);
    EXPECT_TRUE(mask.At(0, 0));
    EXPECT_TRUE(mask.At(2, 2));
    EXPECT_FALSE(mask.At(3, 0));
    EXPECT_TRUE(mask.At(399, 0));
    EXPECT_FALSE(mask.At(47, 0));
    EXPECT_TRUE(mask.At(0, 409));
    EXPECT_FALSE(mask.At(0, 407));
    EXPECT_TRUE(mask.At(398, 408));
}

TEST(BoardMask, HolesAreCutOutAndInnerCornersFilled) {
    // A hole at the top-right of a 2 × 2 board: an L.
    TextBoard ell({"r#", "rr"});
    const auto mask = MaskTransparency(From(ell), 2, 2);
    ASSERT_EQ(mask.height, 110);
    EXPECT_TRUE(mask.At(75, 50 + 30));  // middle of the hole (cell (1, 1))
    EXPECT_TRUE(mask.At(75, 105));      // the band above the hole
    EXPECT_FALSE(mask.At(75, 50 + 5));  // the hole's bottom band continues the cell below
    EXPECT_FALSE(mask.At(51, 50 + 12)); // inner corner filled (left, lower-left and below exist)
    EXPECT_TRUE(mask.At(60, 50 + 12));
    EXPECT_FALSE(mask.At(25, 105)); // band above the existing top-left cell
    EXPECT_TRUE(mask.At(1, 108));   // its rounded top-left corner
}
