// The board through the real client: headless, seeded, driven by the automation protocol with a
// small catalogue (fixtures/catalogue.csv) and a layout per case. Codes: 1 red, 31 another red,
// 41 a red with a layer (becomes 1), 2 yellow, 3 blue, 4 green, 12 balloon, 20 two-layer balloon,
// 13/14 crate with one/two layers, 15/16 cover with one/two layers, 18 duck, 5 rocket.
#include "BoardScript.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace board_e2e;

TEST(BoardE2E, GroupsCornerContactEqualTypesLoneBlocksAndLayeredBlocks) {
    // (0,2) 1 and (1,2) 31 share "red"; the 2s at (1,1) and (2,2) touch at a corner only; (0,0) is
    // a lone red; (2,1) 41 is a red with a layer beside the red (2,0).
    std::vector<Json> answers;
    const auto d = Play({Load({"1 31 2", "4 2 41", "1 4 1"}, kNoGoal), kBoard, Tap(1, 1), Tap(2, 2), Tap(0, 0), kSettle,
                         kBoard, Tap(0, 2), kSettle, kBoard, Tap(2, 0), kSettle, kBoard, R"({"cmd":"events"})"},
                        &answers);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].raw["totalStep"], 20);
    // Lone blocks and corner contact: nothing moved, no move used.
    EXPECT_EQ(d[1].raw["totalStep"], 20);
    EXPECT_EQ(d[1].raw["cells"], d[0].raw["cells"]);
    // The two reds of different codes went as one group; blue refills came in from above.
    EXPECT_EQ(d[2].raw["totalStep"], 19);
    EXPECT_EQ(d[2].code(0, 2), 3);
    EXPECT_EQ(d[2].code(1, 2), 3);
    EXPECT_EQ(d[2].code(0, 0), 1);
    // The layered red lost its layer and stayed (then fell into the emptied cell below it).
    EXPECT_EQ(d[3].raw["totalStep"], 18);
    EXPECT_EQ(d[3].code(2, 0), 1);
    EXPECT_EQ(d[3].code(2, 1), 2);
    EXPECT_EQ(d[3].code(2, 2), 3);
    const Json& events = answers.back()["events"];
    std::vector<int> limits;
    for (const auto& e : events)
        if (e["name"] == "ChangeLevelLimit") limits.push_back(e["data"].get<int>());
    EXPECT_EQ(limits, (std::vector<int>{19, 18}));
}

TEST(BoardE2E, WoodLosesOneLayerPerGroupAndStopsItsColumnHolesArePassed) {
    // The red L touches the two-layer crate twice: one layer. Below the crate nothing refills. In
    // column 3 the yellow above the hole falls through it.
    const auto d = Play(
        {Load({"2 2 4 2", "1 14 3 -1", "1 1 4 1"}, kNoGoal), Tap(0, 0), kSettle, kBoard, Tap(0, 1), kSettle, kBoard});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].code(1, 1), 13);
    EXPECT_TRUE(d[0].code(1, 0).is_null()); // held empty by the crate
    EXPECT_EQ(d[0].code(0, 0), 2);
    EXPECT_EQ(d[0].code(0, 1), 3);
    EXPECT_EQ(d[0].cell(3, 1)["hole"], true);
    EXPECT_EQ(d[0].code(3, 0), 1); // untouched
    // A second group beside it destroys the crate; the column then fills.
    EXPECT_TRUE(d[1].code(1, 1).is_number());
    EXPECT_NE(d[1].code(1, 1), 13);
    EXPECT_FALSE(d[1].code(1, 0).is_null());
    EXPECT_EQ(d[1].raw["settled"], true);
}

TEST(BoardE2E, HoleIsPassedByFallingBlocks) {
    const auto d = Play({Load({"2 3", "-1 4", "1 1"}, kNoGoal), Tap(0, 0), kSettle, kBoard});
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].code(0, 0), 2); // the yellow fell through the hole
    EXPECT_TRUE(d[0].code(0, 1).is_null());
    EXPECT_EQ(d[0].code(0, 2), 3);
    EXPECT_EQ(d[0].code(1, 0), 4);
}

TEST(BoardE2E, BalloonLosesOneLayerPerGroupThenGoes) {
    // Two-layer balloon at (2,0): touched by the red pair on its left (one group) → one layer.
    const auto d = Play({Load({"2 4 2", "4 1 4", "1 1 20"}, kNoGoal), Tap(0, 0), kSettle, kBoard});
    ASSERT_EQ(d.size(), 1u);
    // The group (0,0),(1,0),(1,1) touched the balloon twice; it has one layer left.
    EXPECT_EQ(d[0].code(2, 0), 12);
}

TEST(BoardE2E, CoversTakeHitsFromTheirBlockAndSurviveOverEmptyCells) {
    // (1,0) a red under a two-layer cover; (2,0) an empty cell under a one-layer cover.
    const auto d = Play({Load({"2 3 2", "1 1|16 15|0"}, kNoGoal), kBoard, Tap(0, 0), kSettle, kBoard});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_TRUE(d[0].code(2, 0).is_null());
    EXPECT_EQ(d[0].up(2, 0), 15);
    EXPECT_EQ(d[1].up(1, 0), 15); // lost one layer with its block
    EXPECT_EQ(d[1].up(2, 0), 15); // over an empty cell: untouched, and the cell was filled
    EXPECT_FALSE(d[1].code(2, 0).is_null());
    EXPECT_EQ(d[1].code(2, 0), 2);
}

TEST(BoardE2E, DuckIsCollectedOnlyAfterDroppingIntoTheLowestCell) {
    const char* target =
        R"({"limitNum":20,"randCodes":[3],"randCodesWeight":[1],"taskCodeNum":{"mkeys":[18],"mvalues":[5]}})";
    const auto d = Play({Load({"18 2 2", "1 3 4", "1 4 18"}, target), Tap(2, 0), Tap(0, 0), kSettle, kBoard});
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].raw["totalStep"], 19); // the tap on the duck was no move
    EXPECT_EQ(d[0].raw["taskCodeNum"]["18"], 1);
    EXPECT_NE(d[0].code(0, 0), 18); // collected and refilled
    EXPECT_EQ(d[0].code(2, 0), 18); // placed at the bottom by the layout: never dropped, stays
}

TEST(BoardE2E, ShuffleAndRecolourRepairABoardWithoutMoves) {
    // Only two reds, apart: the shuffle puts them side by side; balloons keep their cells.
    const auto s = Play({Load({"12 12 12", "1 2 1"}, kNoGoal), kSettle, kBoard});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].code(0, 0), 1);
    EXPECT_EQ(s[0].code(1, 0), 1);
    EXPECT_EQ(s[0].code(2, 0), 2);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s[0].code(x, 1), 12);
    // Four different codes: the touching pair found first is re-coloured alike.
    const char* four =
        R"({"limitNum":20,"randCodes":[1,2,3,4],"randCodesWeight":[1,1,1,1],"taskCodeNum":{"mkeys":[18],"mvalues":[9]}})";
    const auto r = Play({Load({"1 2", "3 4"}, four), kBoard});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code(0, 1), r[0].code(0, 0));
}

TEST(BoardE2E, HintPulsesAfterThreeIdleSecondsAndAPressStopsIt) {
    // Seven reds in a row forecast a bomb ("_e"); five yellows a rocket ("_hv"); the hint group is
    // the first met from the bottom-left: the reds.
    const auto d = Play({Load({"4 3 4 3 4 3 4", "2 2 2 2 2 4 3", "1 1 1 1 1 1 1"}, kNoGoal), kBoard, Advance(2.9),
                         kBoard, Advance(0.2), kBoard, Tap(6, 2), kBoard});
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].cell(3, 0)["sprite"], "block_red_e");
    EXPECT_EQ(d[0].cell(2, 1)["sprite"], "block_yellow_hv");
    EXPECT_EQ(d[0].cell(0, 2)["sprite"], "block_green");
    EXPECT_EQ(d[1].raw["isPrompting"], false);
    EXPECT_EQ(d[2].raw["isPrompting"], true);
    EXPECT_EQ(d[2].cell(0, 0)["anim"], "ele_scale");
    EXPECT_NE(d[2].cell(0, 1)["anim"], "ele_scale");
    // A press on a lone block stops the hint and uses no move.
    EXPECT_EQ(d[3].raw["isPrompting"], false);
    EXPECT_EQ(d[3].raw["totalStep"], 20);
}

TEST(BoardE2E, BadInputIsRefusedAndChangesNothing) {
    const auto result =
        RunSession({R"({"cmd":"tap","x":0,"y":0})", R"({"cmd":"board.load","level":5})", Load({"1 1"}, kNoGoal),
                    R"({"cmd":"tap","x":9,"y":0})", R"({"cmd":"tool","kind":7})", Load({"1 x"}, kNoGoal), kBoard});
    ASSERT_EQ(result.answers.size(), 7u);
    EXPECT_FALSE(result.answers[0]["ok"].get<bool>());
    EXPECT_FALSE(result.answers[1]["ok"].get<bool>());
    EXPECT_TRUE(result.answers[2]["ok"].get<bool>());
    EXPECT_FALSE(result.answers[3]["ok"].get<bool>());
    EXPECT_FALSE(result.answers[4]["ok"].get<bool>());
    // A layout piece that is not a number leaves the board inert: the load reports it.
    EXPECT_FALSE(result.answers[5]["ok"].get<bool>());
    EXPECT_EQ(result.status, 0);
}
