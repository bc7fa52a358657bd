// The level checker finds the faults that would break or spoil a level, and names where they are.
#include "config/level/LevelCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace config;

namespace {

// Owns the rows and the pointers a CatalogueIndex is built from. Tests may edit a row in place
// before building the index, but must not add rows or copy the struct: the pointers would then
// refer to freed storage or to the source's rows.
struct Catalogue {
    std::vector<ElementInfo_General> rows;
    std::vector<const ElementInfo_General*> ptrs;
    Catalogue() {
        auto add = [this](int code, const char* res, const char* type, int upper = 0, int connect = 0) {
            ElementInfo_General r;
            // IDs run from 1 without gaps while codes have gaps, so the two differ: rocket_h has
            // code 5 but ID 3. Mixing them up therefore shows in the tests.
            r.ID = static_cast<int>(rows.size()) + 1;
            r.Code = code;
            r.ResName = res;
            r.EleType = type;
            r.UpperCode = upper;
            r.ConnectCode = connect;
            rows.push_back(r);
        };
        add(1, "block_red", "red", 0, 1);
        add(2, "block_blue", "blue", 0, 2);
        add(5, "rocket_h", "h");
        add(6, "rocket_v", "v");
        add(7, "bomb", "e");
        add(8, "ball_any", "j");
        add(12, "balloon", "qq");
        add(13, "crate_1", "wood");
        add(14, "crate_2", "wood", 13);
        // UpperCode 13 links crate_2 to crate_1, which lets a goal for code 13 be met by a 14 on
        // the board.
        add(15, "bubble_1", "qp");
        add(18, "duck", "yz");
        // Pointers are taken only after the last push_back, because growing the vector moves the
        // rows and would leave earlier pointers dangling.
        for (const auto& r : rows) ptrs.push_back(&r);
    }
};

// A level to which each test applies its own change, so that a reported problem can be traced to
// that change. The goal code 1 is also a refill code, so a goal of 10 is reachable although no
// cell is listed.
LevelData baseLevel() {
    LevelData l;
    l.lvl = 3;
    l.sizeX = 6;
    l.sizeY = 6;
    l.target.limitNum = 20;
    l.target.randCodes = {1, 2};
    l.target.randCodesWeight = {10, 10};
    l.target.taskCodeNum.Set(1, 10);
    return l;
}

} // namespace

// Guards against false alarms: the level uses layers, a hole, a code 0 and goals that exactly
// equal the supply, and must still give an empty list.
TEST(LevelCheck, AGoodLevelHasNoProblems) {
    Catalogue c;
    CatalogueIndex index(c.ptrs);
    auto l = baseLevel();
    // Two 14s cover the goal of 2 for code 13, and one 15 and one 18 cover their goals of 1. The
    // duck starts at the top of column 3, so it has room to fall.
    l.data = {{0, 0, "14"}, {1, 0, "14"}, {2, 3, "15"}, {3, 5, "18"}, {0, 5, "-1"}, {4, 4, "0"}};
    l.target.taskCodeNum.Set(13, 2); // crates end as crate_1
    l.target.taskCodeNum.Set(15, 1);
    l.target.taskCodeNum.Set(18, 1);
    l.target.taskCodeNum.Set(5, 3); // rockets come from big groups
    EXPECT_TRUE(CheckLevel(l, index, "L").empty());
    EXPECT_TRUE(CheckCatalogue(index).empty());
}

// Applies one edit per case to a fresh base level and looks for a problem that starts with the
// expected text. Other problems may appear beside it, since one edit can break several rules.
TEST(LevelCheck, EachFaultIsNamedWithItsField) {
    Catalogue c;
    CatalogueIndex index(c.ptrs);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; a case that
        // needs a capture would not compile here.
        void (*edit)(LevelData&);
        const char* expected;
    };
    const Case cases[] = {
        {"rows", [](LevelData& l) { l.sizeY = 20; }, "L: sizeX/sizeY: 6 x 20 does not fit"},
        {"columns", [](LevelData& l) { l.sizeX = 10; }, "L: sizeX/sizeY: 10 x 6 does not fit"},
        {"unknown code",
         [](LevelData& l) {
             // The first layer is valid, so the report has to single out 99 and not the whole code
             // text.
             l.data = {{1, 1, "1|99"}};
         },
         "L: data[0].code: code 99 is not in the element catalogue"},
        {"not decimal",
         [](LevelData& l) {
             l.data = {{1, 1, "1|x"}};
         },
         "L: data[0].code: \"x\" in \"1|x\" is not a decimal code"},
        {"outside",
         [](LevelData& l) {
             // With sizeX 6 the columns run from 0 to 5, so 6 is the first one outside.
             l.data = {{6, 0, "1"}};
         },
         "L: data[0]: cell (6,0) lies outside the board"},
        {"listed twice",
         [](LevelData& l) {
             // The second entry is the one reported, hence data[1], even though its code differs
             // from the first.
             l.data = {{1, 1, "1"}, {1, 1, "2"}};
         },
         "L: data[1]: cell (1,1) is listed again"},
        {"weights", [](LevelData& l) { l.target.randCodesWeight = {10}; },
         "L: target.randCodesWeight: 1 weights for 2 refill codes"},
        {"zero weights",
         [](LevelData& l) {
             // Two weights for two codes keep the count check quiet, leaving the zero total as the
             // fault.
             l.target.randCodesWeight = {0, 0};
         },
         "L: target.randCodesWeight: all weights are 0"},
        {"refill code",
         [](LevelData& l) {
             l.target.randCodes = {1, 77};
         },
         "L: target.randCodes[1]: code 77 is not in"},
        {"no moves", [](LevelData& l) { l.target.limitNum = 0; }, "L: target.limitNum: 0 moves"},
        {"goal never appears", [](LevelData& l) { l.target.taskCodeNum.Set(12, 3); },
         "L: target.taskCodeNum[1]: goal code 12 never appears"},
        {"goal too big",
         [](LevelData& l) {
             // One balloon on the board makes the code appear, unlike the case before, but falls
             // short of the goal of 3. The goal has index 1 because the base level's goal for code
             // 1 comes first.
             l.data = {{2, 2, "12"}};
             l.target.taskCodeNum.Set(12, 3);
         },
         "L: target.taskCodeNum[1]: goal of 3 for code 12 but only 1 can appear"},
        {"duck at bottom",
         [](LevelData& l) {
             // The hole at (2,0) makes (2,1) the lowest real cell of the column, so checking for y
             // = 0 alone would miss this duck.
             l.data = {{2, 0, "-1"}, {2, 1, "18"}};
             l.target.taskCodeNum.Set(18, 1);
         },
         "L: data: the duck at (2,1) starts in its column's lowest cell"},
        {"all holes",
         [](LevelData& l) {
             // Shrinking the board to 1 x 1 lets a single hole cover all of it.
             l.sizeX = 1;
             l.sizeY = 1;
             l.data = {{0, 0, "-1"}};
         },
         "L: data: every cell is a hole"},
    };
    for (const auto& c2 : cases) {
        auto l = baseLevel();
        c2.edit(l);
        const auto problems = CheckLevel(l, index, "L");
        bool found = false;
        for (const auto& p : problems) found = found || p.starts_with(c2.expected);
        EXPECT_TRUE(found) << c2.name << ": got " << (problems.empty() ? "no problem" : problems[0]);
    }
}

// The rows are changed by position, so reordering the add calls in Catalogue would put these
// faults on other elements. The edits come before the index is built, so it sees the faulty values
// from the start.
TEST(LevelCheck, CatalogueFaults) {
    Catalogue c;
    c.rows[6].UpperCode = 99; // balloon -> a code with no row
    c.rows[7].UpperCode = 14; // crate_1 -> crate_2 -> crate_1: a loop
    c.rows[3].EleType = "h";  // both rockets "h"
    c.rows[0].UpperCode = 2;  // an ordinary block with layers
    CatalogueIndex index(c.ptrs);
    const auto problems = CheckCatalogue(index);
    // Searches the whole text of each problem, so the test depends neither on the order of the
    // reports nor on how they name the row.
    auto has = [&](const std::string& s) {
        for (const auto& p : problems)
            if (p.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("UpperCode 99 has no row"));
    EXPECT_TRUE(has("UpperCode chain loops back on itself"));
    EXPECT_TRUE(has("codes 5 and 6 must be one row rocket"));
    EXPECT_TRUE(has("an ordinary block must have UpperCode 0"));
}

TEST(LevelCheck, FolderNeedsWholeBlocksAndLv0) {
    Catalogue c;
    CatalogueIndex index(c.ptrs);
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("pg_lvcheck_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    LevelDataArray block;
    for (int i = 0; i < 20; ++i) {
        auto l = baseLevel();
        l.lvl = 41 + i;
        block.list.push_back(l);
    }
    // Position 4 in a block that starts at 41 should hold level 45; the file name, not the stored
    // lvl, sets the expected number.
    block.list[4].lvl = 7;
    // Each temporary stream is closed at the end of its statement, so both files are complete on
    // disk before the folder is checked.
    std::ofstream(dir / "lv_local_41_60.json") << ToJsonText(block);
    // 5 to 24 also spans twenty levels, so the right length alone does not make a valid range. Its
    // levels do not count as present either: the gap is still reported as 1 to 40.
    std::ofstream(dir / "lv_local_5_24.json") << "{}";
    auto result = CheckLevelFolder(dir, index);
    std::string all;
    for (const auto& p : result.problems) all += p + "\n";
    EXPECT_NE(all.find("lv_local_41_60 level 45 (list[4]): lvl: 7, expected 45"), std::string::npos) << all;
    EXPECT_NE(all.find("lv_local_5_24: not a block range"), std::string::npos) << all;
    EXPECT_NE(all.find("levels 1 to 40: no block"), std::string::npos) << all;
    EXPECT_NE(all.find("lv_0.json: missing"), std::string::npos) << all;
    // Reached even when a check above fails, because EXPECT macros do not leave the test.
    std::filesystem::remove_all(dir);
}

// Builds each level from JSON text because Set adds a key together with its value and so cannot
// produce lists of unequal length. The repeated-code case has three keys and three counts, so only
// the repetition is reported.
TEST(LevelCheck, GoalListsOfDifferentLengthsOrRepeatedCodesAreReported) {
    Catalogue c;
    CatalogueIndex index(c.ptrs);
    struct Case {
        const char* goals;
        const char* expected; // "" for no goal-list problem
    };
    const Case cases[] = {
        {R"({"mkeys":[1,2],"mvalues":[10,4]})", ""},
        {R"({"mkeys":[1,2],"mvalues":[10]})",
         "L: target.taskCodeNum: mkeys has 2 codes but mvalues 1 counts: the codes past the shorter list are ignored"},
        {R"({"mkeys":[1],"mvalues":[10,4,4]})",
         "L: target.taskCodeNum: mkeys has 1 codes but mvalues 3 counts: the counts past the shorter list are ignored"},
        {R"({"mkeys":[],"mvalues":[10]})", "L: target.taskCodeNum: mkeys has 0 codes but mvalues 1 counts"},
        {R"({"mkeys":[1,2,1],"mvalues":[10,4,6]})",
         "L: target.taskCodeNum.mkeys: a goal code is listed more than once"},
    };
    for (const auto& c2 : cases) {
        const std::string text = std::string(R"({"lvl":3,"sizeX":6,"sizeY":6,"data":[],"target":{"limitNum":20,)"
                                             R"("randCodes":[1,2],"randCodesWeight":[10,10],"taskCodeNum":)") +
                                 c2.goals + "}}";
        std::string error;
        auto level = ParseLevelData(text, error);
        ASSERT_TRUE(level) << error;
        std::vector<std::string> listProblems;
        // Keeps only problems that mention mkeys, so findings about the goals themselves do not
        // disturb the count.
        for (const auto& p : CheckLevel(*level, index, "L"))
            if (p.find("mkeys") != std::string::npos) listProblems.push_back(p);
        if (*c2.expected == '\0') {
            // The streamed listProblems[0] is evaluated only when the expectation fails, and then
            // the list has an element.
            EXPECT_TRUE(listProblems.empty()) << c2.goals << ": " << listProblems[0];
        } else {
            // Must be an ASSERT: the next line reads the first element.
            ASSERT_EQ(listProblems.size(), 1u) << c2.goals;
            EXPECT_TRUE(listProblems[0].starts_with(c2.expected)) << listProblems[0];
        }
    }
}

TEST(LevelCheck, FolderCheckReportsUnevenGoalListsWithTheLevelsPlace) {
    Catalogue c;
    CatalogueIndex index(c.ptrs);
    const auto dir = std::filesystem::temp_directory_path() / ("pg_lvgoals_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Level 0 is stored as a bare level object, not inside a block's list, so its problems carry
    // the prefix "lv_0: " with no list position.
    std::ofstream(dir / "lv_0.json")
        << R"({"lvl":0,"sizeX":6,"sizeY":6,"data":[],"target":{"limitNum":20,"randCodes":[1,2],)"
           R"("randCodesWeight":[10,10],"taskCodeNum":{"mkeys":[1,2],"mvalues":[24]}}})";
    const auto result = CheckLevelFolder(dir, index);
    // Removed before the check, which needs only the strings already held in result.
    std::filesystem::remove_all(dir);
    // Compares the complete message, so any change of wording breaks this test. Other problems in
    // the folder's result are allowed.
    EXPECT_NE(std::find(result.problems.begin(), result.problems.end(),
                        "lv_0: target.taskCodeNum: mkeys has 2 codes but mvalues 1 counts: the codes past the shorter "
                        "list are ignored"),
              result.problems.end());
}
