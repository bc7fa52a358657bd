// Single specials through the real client: which special a group makes and where, the rockets
// from an edge and from the middle, a corner bomb, a colour ball without targets, and a chain in
// which each special fires once. Goal counts are the witness of what a sweep removed: the swept
// blocks are goal codes, the refill is not.
#include "FiringSession.h"

using namespace firing_session;

namespace {

// Goals that never complete, so the level goes on.
const std::vector<std::pair<int, int>> kCountAll = {{1, 99}, {2, 99}, {3, 99}, {4, 99}};

} // namespace

TEST(Specials, GroupSizeMakesItsSpecialInTheTappedCell) {
    // Row 1 holds the red group; rows 0 and 2 never join it. The tapped cell is neither the group's
    // middle nor its lowest cell.
    const std::string target = Target(20, 3, {{1, 99}});
    const std::vector<std::string> five = {"4 2 4 2 4", "1 1 1 1 1", "2 4 2 4 2"};
    const std::vector<std::string> seven = {"4 2 4 2 4", "1 1 2 4 2", "1 1 1 1 1", "2 4 2 4 2"};
    const std::vector<std::string> nine = {"4 2 4 2 4", "1 1 1 1 2", "1 1 1 1 1", "2 4 2 4 2"};
    const auto a = Play({Load(five, target), Tap(1, 1), kSettle, kBoard,  //
                         Load(seven, target), Tap(4, 1), kSettle, kBoard, //
                         Load(nine, target), Tap(4, 1), kSettle, kBoard});
    const Dump rocket{a[3]}, bomb{a[7]}, ball{a[11]};
    EXPECT_TRUE(rocket.code(1, 1) == 5 || rocket.code(1, 1) == 6) << rocket.raw.dump();
    EXPECT_EQ(bomb.code(4, 1), 7);
    EXPECT_EQ(ball.code(4, 1), 21); // the red ball: the tapped block's colour
    // The merged blocks count as goal removals; the tapped one became the special.
    EXPECT_EQ(rocket.collected(1), 4);
    EXPECT_EQ(bomb.collected(1), 6);
    EXPECT_EQ(ball.collected(1), 8);
    EXPECT_EQ(rocket.raw["totalStep"], 19);
    EXPECT_EQ(rocket.count(1) + bomb.count(1) + ball.count(1), 0);
}

TEST(Specials, GroupsOfFiveOrSixDrawBothRockets) {
    // Fifteen five-groups on one seeded run: both rockets must turn up.
    const std::vector<std::string> five = {"4 2 4 2 4", "1 1 1 1 1", "2 4 2 4 2"};
    std::vector<std::string> script;
    for (int i = 0; i < 15; ++i) {
        script.push_back(Load(five, Target(20, 3, {{1, 99}})));
        script.push_back(Tap(0, 1));
        script.push_back(kBoard);
    }
    const auto a = Play(script);
    int rowRockets = 0, columnRockets = 0;
    for (std::size_t i = 2; i < a.size(); i += 3) {
        const Json code = Dump{a[i]}.code(0, 1);
        rowRockets += code == 5;
        columnRockets += code == 6;
    }
    EXPECT_EQ(rowRockets + columnRockets, 15);
    EXPECT_GT(rowRockets, 0);
    EXPECT_GT(columnRockets, 0);
}

TEST(Specials, RocketsSweepFromTheEdgeAndFromTheMiddle) {
    // Row 1 is swept; row 0 (code 1, not a goal here) must stay.
    const std::string target = Target(20, 1, {{2, 99}, {3, 99}, {4, 99}});
    const std::vector<std::string> edge = {"1 1 1 1 1 1 1 1", "5 2 3 4 2 3 4 2", "1 1 1 1 1 1 1 1"};
    const std::vector<std::string> middle = {"1 1 1 1 1 1 1 1", "2 3 4 5 3 4 3 2", "1 1 1 1 1 1 1 1"};
    const std::vector<std::string> column = {"4 1 1", "3 1 1", "2 1 1", "6 1 1", "4 1 1"};
    const auto a = Play({Load(edge, target), Tap(0, 1), Advance(0.4), kBoard, kSettle, kBoard, //
                         Load(middle, target), Tap(3, 1), kSettle, kBoard,                     //
                         Load(column, target), Tap(0, 1), kSettle, kBoard});
    const Dump mid{a[3]};
    for (int x = 0; x < 8; ++x) {
        EXPECT_TRUE(mid.code(x, 1).is_null()) << "row 1 column " << x << " not swept";
        EXPECT_EQ(mid.code(x, 0), 1);
        EXPECT_EQ(mid.code(x, 2), 1);
    }
    EXPECT_EQ(Dump{a[5]}.collected(2) + Dump{a[5]}.collected(3) + Dump{a[5]}.collected(4), 7);
    const Dump fromMiddle{a[9]};
    EXPECT_EQ(fromMiddle.collected(2), 2); // both ends
    EXPECT_EQ(fromMiddle.collected(3) + fromMiddle.collected(4), 5);
    const Dump fromColumn{a[13]};
    EXPECT_EQ(fromColumn.collected(2) + fromColumn.collected(3) + fromColumn.collected(4), 4);
}

TEST(Specials, BombsAtACornerAndInTheMiddle) {
    const std::string target = Target(20, 1, {{2, 99}, {3, 99}});
    const auto corner = Board(5, 5, "2", {{0, 0, "7"}});
    const auto middle = Board(5, 5, "3", {{2, 2, "7"}});
    const auto a = Play({Load(corner, target), Tap(0, 0), Advance(0.3), kBoard, kSettle, kBoard, //
                         Load(middle, target), Tap(2, 2), kSettle, kBoard});
    // During the fuse the bomb still stands, and nothing around it is gone yet.
    EXPECT_EQ(Dump{a[3]}.code(0, 0), 7);
    EXPECT_EQ(Dump{a[3]}.collected(2), 0);
    EXPECT_EQ(Dump{a[5]}.collected(2), 3);
    EXPECT_EQ(Dump{a[9]}.collected(3), 8);
}

TEST(Specials, ColourBallWithoutTargetsRemovesOnlyItself) {
    const std::string target = Target(20, 1, kCountAll);
    const auto board = Board(4, 4, "2", {{1, 1, "21"}, {3, 3, "3"}});
    const auto a = Play({Load(board, target), Tap(1, 1), Advance(0.5), kBoard, kSettle, kBoard});
    EXPECT_EQ(Dump{a[3]}.code(1, 1), 21); // still waiting out its 0.7 s
    const Dump after{a[5]};
    EXPECT_EQ(after.count(21), 0);
    EXPECT_EQ(after.collected(2) + after.collected(3), 0);
    EXPECT_EQ(after.count(2), 14);
}

TEST(Specials, ColourBallStrikesEveryBlockOfItsColour) {
    const std::string target = Target(20, 4, {{1, 99}, {2, 99}});
    const auto board = Board(5, 5, "2", {{0, 0, "21"}, {4, 4, "1"}, {2, 3, "1"}, {4, 0, "1"}});
    const auto a = Play({Load(board, target), Tap(0, 0), kSettle, kBoard});
    const Dump after{a[3]};
    EXPECT_EQ(after.collected(1), 3);
    EXPECT_EQ(after.collected(2), 0); // no neighbour of a struck block is touched
}

TEST(Specials, ARocketSetsOffABombAndNothingFiresTwice) {
    // The rocket at (0, 1) reaches the bomb at (4, 1): the bomb clears x 3..5 of rows 0 to 2. The
    // refill (code 1) is no goal, so the count is exactly the original blocks removed.
    const std::string target = Target(20, 1, {{2, 99}, {3, 99}, {4, 99}});
    const std::vector<std::string> rows = {"2 3 4 2 3 4 2 3", "5 2 3 4 7 4 2 3", "3 4 2 3 4 2 3 4"};
    const auto a = Play({Load(rows, target), Tap(0, 1), kSettle, kBoard, kEvents});
    const Dump after{a[3]};
    EXPECT_EQ(after.raw["settled"], true);
    EXPECT_EQ(after.collected(2) + after.collected(3) + after.collected(4), 6 + 6);
    EXPECT_EQ(after.count(5) + after.count(7), 0);
    EXPECT_EQ(after.raw["totalStep"], 19);
}
