// A new player's first level: the packaged level 1 (its goal the balloons) and the tutorial's first
// two steps, through the real client (headless, offline, a fresh data folder).
#include "AutomationSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace tutorial_test {

namespace {

std::map<std::pair<int, int>, engine::OrderedJson> cellsOf(const engine::OrderedJson& board) {
    std::map<std::pair<int, int>, engine::OrderedJson> cells;
    for (const auto& c : board["cells"]) cells[{c["x"].get<int>(), c["y"].get<int>()}] = c["code"];
    return cells;
}

} // namespace

TEST(TutorialTest, TheFirstTapsFollowTheGuide) {
    const auto r = RunSession({
        R"({"cmd":"advance","seconds":1})",
        R"({"cmd":"views"})",
        R"({"cmd":"board"})",
        R"({"cmd":"tap","x":1,"y":1})",  // a real group, but outside the guided cells: ignored
        R"({"cmd":"advance","seconds":0.5})",
        R"({"cmd":"board"})",
        R"({"cmd":"tap","x":3,"y":4})",  // the guided group
        R"({"cmd":"advance","seconds":1.5})",
        R"({"cmd":"board"})",
        R"({"cmd":"settings.get","key":"NewGuid_1","int":-1})",
        R"({"cmd":"tap","x":3,"y":3})",  // the rocket that group made
        R"({"cmd":"advance","seconds":3})",
        R"({"cmd":"board"})",
        R"({"cmd":"settings.get","key":"NewGuid_1","int":-1})",
    });
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 14u);
    const auto& views = r.answers[1]["views"];
    EXPECT_NE(std::find(views.begin(), views.end(), "NewGuidanceView"), views.end()) << views.dump();

    auto start = cellsOf(r.answers[2]);
    // The move limit is the packaged level's (tuned by the level bot); the steps count down from it.
    const int limit = r.answers[2]["totalStep"].get<int>();
    EXPECT_GE(limit, 3);
    EXPECT_EQ((start[{3, 3}]), 12) << "the balloon under the guided group";
    for (const auto& [x, y] : {std::pair{1, 3}, {4, 3}, {0, 1}, {5, 1}}) EXPECT_EQ((start[{x, y}]), 12) << x << "," << y;
    for (int x = 1; x <= 5; ++x) EXPECT_EQ((start[{x, 4}]), 1) << x;

    EXPECT_EQ(r.answers[5]["totalStep"], limit) << "a group outside the guide is not taken";
    EXPECT_EQ(cellsOf(r.answers[5]), start);

    auto afterGroup = cellsOf(r.answers[8]);
    EXPECT_EQ(r.answers[8]["totalStep"], limit - 1);
    const auto rocket = afterGroup[std::pair{3, 3}];
    EXPECT_TRUE(rocket == 5 || rocket == 6) << "the rocket fell into the balloon's cell: " << rocket.dump();
    EXPECT_EQ(r.answers[9]["int"], 1);
    // The guided tap popped the three balloons beside it: the first goal counts them.
    EXPECT_EQ(r.answers[8]["taskCodeNum"]["12"], 3) << r.answers[8]["taskCodeNum"].dump();

    EXPECT_EQ(r.answers[12]["totalStep"], limit - 2);
    EXPECT_NE((cellsOf(r.answers[12])[std::pair{3, 3}]), rocket) << "the rocket fired";
    EXPECT_EQ(r.answers[13]["int"], 2) << "the second step is done";
}

// Step 1 takes a tap anywhere on the prepared row; the rocket forms in the tapped column, and step 2
// points at it there, so the tutorial goes on whichever cell the player chose.
TEST(TutorialTest, StepTwoPointsAtTheRocketWhereverTheFirstTapMadeIt) {
    for (int x = 2; x <= 4; ++x) {
        const auto r = RunSession({
            R"({"cmd":"advance","seconds":1})",
            R"({"cmd":"tap","x":)" + std::to_string(x) + R"(,"y":4})",
            R"({"cmd":"advance","seconds":1.5})",
            R"({"cmd":"board"})",
        });
        ASSERT_EQ(r.answers.size(), 4u);
        const auto& board = r.answers[3];
        ASSERT_EQ(board["guide"]["step"], 2) << "tap at x " << x;
        ASSERT_EQ(board["guide"]["cells"].size(), 1u) << board["guide"].dump();
        const int rx = board["guide"]["cells"][0][0], ry = board["guide"]["cells"][0][1];
        EXPECT_EQ(rx, x);
        const auto rocket = cellsOf(board)[{rx, ry}];
        EXPECT_TRUE(rocket == 5 || rocket == 6) << "tap at x " << x << ": the guided cell holds " << rocket.dump();

        const auto after = RunSession({
            R"({"cmd":"advance","seconds":1})",
            R"({"cmd":"tap","x":)" + std::to_string(x) + R"(,"y":4})",
            R"({"cmd":"advance","seconds":1.5})",
            engine::OrderedJson{{"cmd", "tap"}, {"x", rx}, {"y", ry}}.dump(),
            R"({"cmd":"advance","seconds":3})",
            R"({"cmd":"settings.get","key":"NewGuid_1","int":-1})",
        });
        ASSERT_EQ(after.answers.size(), 6u);
        EXPECT_EQ(after.answers[5]["int"], 2) << "step 2 closed after a first tap at x " << x;
    }
}

} // namespace tutorial_test
