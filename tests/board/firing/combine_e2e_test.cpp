// Combinations through the real client: each one's choice and reach, counted by the goal blocks it
// removes (the refill, code 1, is no goal): rockets crossing, the rocket-and-bomb band at a corner,
// the 5 × 5 of two bombs, a ball turning its colour into bombs or rockets, and two balls clearing
// the board once.
#include "FiringSession.h"

using namespace firing_session;

TEST(Combinations, RocketsCrossAndRocketBombBandAndTwoBombs) {
    const std::string target = Target(20, 1, {{2, 999}});
    const auto cross = Board(8, 8, "2", {{3, 3, "5"}, {4, 3, "6"}});
    const auto band = Board(6, 6, "2", {{0, 0, "7"}, {1, 0, "5"}});
    const auto bombs = Board(9, 9, "2", {{4, 4, "7"}, {5, 4, "7"}});
    const auto a = Play({Load(cross, target), Tap(3, 3), kSettle, kBoard, //
                         Load(band, target), Tap(0, 0), kSettle, kBoard,  //
                         Load(bombs, target), Tap(4, 4), Advance(1.0), kBoard, kSettle, kBoard});
    EXPECT_EQ(Dump{a[3]}.collected(2), 7 + 6);           // row 3 and column 3 without the two rockets
    EXPECT_EQ(Dump{a[7]}.collected(2), 12 + 12 - 4 - 2); // rows 0-1 and columns 0-1 only
    const Dump fusing{a[11]};
    EXPECT_EQ(fusing.collected(2), 0);
    EXPECT_TRUE(fusing.code(4, 4).is_null()); // merged, and held: nothing falls in
    EXPECT_EQ(fusing.code(4, 5), 2);
    EXPECT_EQ(Dump{a[13]}.collected(2), 25 - 2);
    EXPECT_EQ(Dump{a[13]}.raw["totalStep"], 19);
}

TEST(Combinations, BallTurnsItsColourIntoBombsOrRockets) {
    const std::string target = Target(20, 4, {{2, 999}});
    const std::vector<Put> reds = {{3, 3, "1"}, {5, 5, "1"}, {5, 0, "1"}};
    auto with = [&reds](const std::string& partner) {
        std::vector<Put> puts = reds;
        puts.push_back({0, 0, "21"});
        puts.push_back({1, 0, partner});
        return Board(6, 6, "2", puts);
    };
    const auto a = Play({Load(with("7"), target), Tap(0, 0), Advance(0.7), kBoard, kSettle, kBoard, //
                         Load(with("6"), target), Tap(0, 0), Advance(0.7), kBoard, kSettle, kBoard});
    const Dump bombs{a[3]}, rockets{a[9]};
    for (const Put& p : reds) {
        EXPECT_EQ(bombs.code(p.x, p.y), 7) << p.x << "," << p.y;
        EXPECT_TRUE(rockets.code(p.x, p.y) == 5 || rockets.code(p.x, p.y) == 6) << p.x << "," << p.y;
    }
    for (const Dump& after : {Dump{a[5]}, Dump{a[11]}}) {
        EXPECT_EQ(after.raw["settled"], true);
        for (int code : {1, 5, 6, 7, 21}) EXPECT_EQ(after.count(code), 0) << code;
        EXPECT_GT(after.collected(2), 0);
    }
}

TEST(Combinations, TwoBallsClearTheBoardOnce) {
    // A two-layer crate under a cover and a two-layer balloon each lose exactly one layer; the
    // cover under the crate stays; every other block goes once.
    const std::string target = Target(20, 1, {{2, 999}});
    const auto board = Board(6, 6, "2", {{0, 0, "21"}, {1, 0, "22"}, {3, 3, "14|15"}, {4, 4, "20"}});
    const auto a = Play({Load(board, target), Tap(1, 0), kSettle, kBoard});
    const Dump after{a[3]};
    EXPECT_EQ(after.collected(2), 36 - 4);
    EXPECT_EQ(after.code(3, 3), 13);
    EXPECT_EQ(after.cell(3, 3)["up"], 15);
    EXPECT_EQ(after.count(12), 1);
    EXPECT_EQ(after.count(20) + after.count(21) + after.count(22), 0);
    // The crate holds its column: the cells below it stay empty.
    EXPECT_TRUE(after.code(3, 0).is_null());
}
