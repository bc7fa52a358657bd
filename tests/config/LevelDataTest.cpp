// Level JSON: the block format, defaults, the goal dictionary, and texts that must be refused.
#include "config/level/LevelData.h"

#include <gtest/gtest.h>

using namespace config;

// Reads a block holding one level, then writes it and reads it back. The unknown member "extra"
// must be skipped, nested list and all, without an error.
TEST(LevelData, ParsesTheBlockFormat) {
    const char* text =
        R"({"list":[{"lvl":21,"sizeX":9,"sizeY":9,"data":[{"x":0,"y":0,"code":"1"},{"x":3,"y":2,"code":"14|15"}],)"
        R"("target":{"limitType":0,"limitNum":25,"randCodes":[1,2,3],"randCodesWeight":[10,10,10],)"
        R"("taskCodeNum":{"mkeys":[1],"mvalues":[30]}},"extra":{"ignored":[1,2]}}]})";
    std::string error;
    auto block = ParseLevelDataArray(text, error);
    ASSERT_TRUE(block) << error;
    // Stops the test on a wrong count, since the next line indexes the list.
    ASSERT_EQ(block->list.size(), 1u);
    const auto& l = block->list[0];
    EXPECT_EQ(l.lvl, 21);
    EXPECT_EQ(l.sizeX, 9);
    ASSERT_EQ(l.data.size(), 2u);
    EXPECT_EQ(l.data[1].code, "14|15");
    EXPECT_EQ(l.target.limitNum, 25);
    EXPECT_EQ(l.target.randCodesWeight, (std::vector<int>{10, 10, 10}));
    // Find returns null for a missing key, so this must pass before the dereference below.
    ASSERT_NE(l.target.taskCodeNum.Find(1), nullptr);
    EXPECT_EQ(*l.target.taskCodeNum.Find(1), 30);

    // Written back and read again: the same level.
    auto again = ParseLevelDataArray(ToJsonText(*block), error);
    ASSERT_TRUE(again) << error;
    // Compares the two written texts, which covers every member the writer emits; the input text
    // itself is not compared, as its extra member has no place in the level.
    EXPECT_EQ(ToJsonText(*again), ToJsonText(*block));
}

TEST(LevelData, MissingMembersKeepDefaults) {
    std::string error;
    // 3.0 is accepted because its value is whole, while 9.5 is refused in a later test. A null
    // list counts as missing and leaves data empty.
    auto l = ParseLevelData(R"({"lvl":4,"target":{"limitNum":3.0},"data":null})", error);
    ASSERT_TRUE(l) << error;
    EXPECT_EQ(l->lvl, 4);
    EXPECT_EQ(l->sizeX, 0);
    EXPECT_TRUE(l->data.empty());
    EXPECT_EQ(l->target.limitNum, 3);
    EXPECT_TRUE(l->target.randCodes.empty());
    EXPECT_TRUE(l->target.taskCodeNum.empty());
    // An empty object is a valid block with no levels, not an error.
    auto empty = ParseLevelDataArray("{}", error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->list.empty());
}

TEST(LevelData, GoalListsSetPairsLaterDuplicatesWin) {
    std::string error;
    // Pairs are set in order: 1 gets 5, 2 gets 6, then 1 is overwritten with 7. That leaves two
    // entries, with 1 still first.
    auto l = ParseLevelData(R"({"target":{"taskCodeNum":{"mkeys":[1,2,1,9],"mvalues":[5,6,7]}}})", error);
    ASSERT_TRUE(l) << error;
    const auto& goals = l->target.taskCodeNum;
    EXPECT_EQ(goals.Count(), 2u); // 9 has no value: ignored
    EXPECT_EQ(*goals.Find(1), 7);
    EXPECT_EQ(goals.begin()->first, 1); // first insertion keeps its place
}

// Each message leads with the path to the faulty member, with list positions counted from 0:
// list[1].data[0].code is the first cell of the second level. The value 4294967296 is 2^32, which
// would become 0 if it were cut to 32 bits instead of refused.
TEST(LevelData, RefusesMalformedTextsNamingTheMember) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "not JSON: parse error at line 1, column 1"},
        {R"({"list":[)", "not JSON: parse error at line 1, column 10"},
        {"[1,2]", "block: expected an object"},
        {R"({"list":{}})", "list: expected a list"},
        {R"({"list":[{"sizeX":"9"}]})", "list[0].sizeX: expected a number"},
        {R"({"list":[{"sizeX":9.5}]})", "list[0].sizeX: not a whole number"},
        {R"({"list":[{"sizeX":4294967296}]})", "list[0].sizeX: number out of range"},
        {R"({"list":[{},{"data":[{"x":1,"code":7}]}]})", "list[1].data[0].code: expected a text"},
        {R"({"list":[{"target":{"randCodes":[1,"2"]}}]})", "list[0].target.randCodes[1]: expected a number"},
        {R"({"list":[{"target":{"taskCodeNum":[1]}}]})", "list[0].target.taskCodeNum: expected an object"},
        {std::string(100, '[') + std::string(100, ']'), "nested deeper than 32 levels"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseLevelDataArray(c.text, error)) << c.text;
        // Only the expected length is compared, because the JSON library adds its own wording
        // after the position of a parse error.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    }
    std::string error;
    // A bare level has no enclosing list, so the path starts at the member itself.
    EXPECT_FALSE(ParseLevelData(R"({"lvl":[]})", error));
    EXPECT_EQ(error, "lvl: expected a number");
}

TEST(DictionarySer, JsonRoundTripKeepsOrderAndReplacesInPlace) {
    Dictionary_Ser<int, std::string> d;
    d.Set(3, "c");
    d.Set(1, "a");
    // Setting an existing key replaces its value where it stands, so 3 stays ahead of 1 in the
    // output.
    d.Set(3, "C");
    // Indexing with a new key appends it, which puts 2 last although it is not the largest key.
    d[2] = "b";
    nlohmann::json j = d;
    EXPECT_EQ(j.dump(), R"({"mkeys":[3,1,2],"mvalues":["C","a","b"]})");
    auto back = j.get<Dictionary_Ser<int, std::string>>();
    EXPECT_EQ(back, d);
    // Removing from the middle must keep keys and values paired and the rest in order.
    EXPECT_TRUE(back.Remove(1));
    EXPECT_EQ(nlohmann::json(back).dump(), R"({"mkeys":[3,2],"mvalues":["C","b"]})");
    using IntDict = Dictionary_Ser<int, int>;
    // A key without a count is dropped, even when the mvalues list is absent altogether.
    EXPECT_TRUE(nlohmann::json::parse(R"({"mkeys":[1]})").get<IntDict>().empty());
}
