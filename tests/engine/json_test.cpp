// The depth-checked reader for outside text, and the bounded automation event log.
#include "engine/automation/EventLog.h"
#include "engine/util/Json.h"

#include <gtest/gtest.h>

#include <string>

using engine::Json;
using engine::OrderedJson;

namespace {

// The openers all come first and then as many closers, so nested(2) gives "[[]]" and the depth
// argument is exactly the deepest level reached.
std::string nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

} // namespace

TEST(ParseJson, RefusesNestingBeyondTheLimitBeforeBuildingIt) {
    struct Case {
        std::string text;
        bool ok;
        // A fragment looked for within the message rather than the whole of it. It is empty for
        // accepted texts, where the message is not examined.
        const char* error;
    };
    const Case cases[] = {
        {nested(engine::kMaxJsonDepth), true, ""},
        {nested(engine::kMaxJsonDepth + 1), false, "nested deeper than 256"},
        {nested(100000), false, "nested deeper than 256"},
        {std::string(100000, '['), false, "nested deeper than 256"},  // unterminated too: depth is seen first
        {R"({"a":)" + nested(300) + "}", false, "nested deeper"},
        {R"({"level":{"board":[[1,2],[3]]},"n":1.5,"s":"中文"})", true, ""},
        {"{", false, "not JSON"},
        {"", false, "not JSON"},
        {"[1,2] trailing", false, "not JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Failure comes back as a discarded value plus a message, with no exception, so the loop
        // can go on through refused texts.
        const Json j = engine::ParseJson(c.text, &error);
        EXPECT_EQ(!j.is_discarded(), c.ok) << c.text.substr(0, 60);
        if (!c.ok) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(error.find("[json.exception"), std::string::npos) << "no library tags: " << error;
        }
    }
    // Objects nest as deep as arrays, and the ordered tree keeps its key order.
    EXPECT_TRUE(engine::ParseJson(nested(300, '{', '}')).is_discarded());
    // The plain Json type sorts its keys, so "z" ahead of "a" survives a round trip only in the
    // ordered tree.
    const OrderedJson ordered = engine::ParseJson<OrderedJson>(R"({"z":1,"a":[true,null]})");
    EXPECT_EQ(ordered.dump(), R"({"z":1,"a":[true,null]})");
}

TEST(ParseJson, ThrowingFormAndOptions) {
    EXPECT_THROW(engine::ParseJsonOrThrow(nested(1000)), engine::JsonError);
    EXPECT_THROW(engine::ParseJsonOrThrow("nope"), std::runtime_error);
    EXPECT_EQ(engine::ParseJsonOrThrow("[1]"), Json::array({1}));
    // The limit is inclusive: with maxDepth 4, five levels are refused and four are accepted.
    EXPECT_TRUE(engine::ParseJson(nested(5), nullptr, {.maxDepth = 4}).is_discarded());
    EXPECT_FALSE(engine::ParseJson(nested(4), nullptr, {.maxDepth = 4}).is_discarded());
    EXPECT_TRUE(engine::ParseJson("// note\n[1]").is_discarded());
    EXPECT_EQ(engine::ParseJson("// note\n[1]", nullptr, {.ignoreComments = true}), Json::array({1}));
}

TEST(EventLog, KeepsTheNewestAndCountsWhatItDropped) {
    // Room for three: pushing 0 to 4 pushes out 0 and 1, which leaves 2, 3 and 4 and a dropped
    // count of 2.
    engine::EventLog log(3);
    for (int i = 0; i < 5; ++i) log.Push(OrderedJson{{"n", i}});
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.Drain(), OrderedJson::parse(R"({"events":[{"n":2},{"n":3},{"n":4}],"dropped":2})"));
    // With nothing lost, the "dropped" key is left out altogether instead of being written as 0.
    EXPECT_EQ(log.Drain(), OrderedJson::parse(R"({"events":[]})")) << "a drain empties the log and its count";
    log.Push(OrderedJson{{"n", 9}});
    EXPECT_EQ(log.Drain(), OrderedJson::parse(R"({"events":[{"n":9}]})"));
}
