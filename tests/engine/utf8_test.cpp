// The one UTF-8 decoder: what each kind of bad sequence reads as, and the helpers built on it.
#include "engine/util/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace utf8 = engine::utf8;

namespace {

// Every character the decoder reads, as code points.
std::vector<char32_t> decodeAll(std::string_view s) {
    // The index moves on by the length the decoder reports, so the result shows both what each
    // byte sequence reads as and where the next one starts.
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto d = utf8::DecodeNext(s, i);
        EXPECT_GE(d.length, 1u);
        out.push_back(d.codePoint);
        i += d.length;
    }
    return out;
}

// Short name so that the tables below show one R for each replacement the decoder must give.
constexpr char32_t R = utf8::kReplacement;

} // namespace

TEST(Utf8, ReadsEachSequenceAsItsCodePointOrOneReplacementPerMaximalSubpart) {
    struct Case {
        const char* name;
        std::string bytes;
        // Filled from a literal through the const char* constructor, so a case with a zero byte
        // inside would end at that byte.
        std::vector<char32_t> expected;
    };
    // A sequence that starts well and breaks off gives one replacement for its good part: E4 B8
    // before 'a' is one R, and 'a' is read on its own. A second byte the lead does not allow is
    // not part of it: after E0 only A0..BF may follow, so E0 80 AF gives three.
    const Case cases[] = {
        {"ascii", "aZ~", {U'a', U'Z', U'~'}},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8E\x81", {0xE9, 0x4E2D, 0x1F381}},
        {"limits of each length", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}},
        {"stray continuation bytes", "a\x80\xBF" "b", {U'a', R, R, U'b'}},
        {"C0 and C1 never lead", "\xC0\xAF\xC1\xBF", {R, R, R, R}},
        {"F5..FF never lead", "\xF5\x80\xF8\xFF", {R, R, R, R}},
        {"overlong three-byte form", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four-byte form", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"cut short before ascii", "\xE4\xB8" "a", {R, U'a'}},
        {"cut short before a lead", "\xF0\x9F\x8E\xC3\xA9", {R, 0xE9}},
        {"cut short at the end", "x\xF0\x9F", {U'x', R}},
        {"lone lead at the end", "\xC3", {R}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.expected) << c.name;
}

TEST(Utf8, DecodePastTheEndConsumesNothing) {
    const auto d = utf8::DecodeNext("ab", 2);
    EXPECT_EQ(d.length, 0u);
    EXPECT_FALSE(d.valid);
}

TEST(Utf8, ValidityNamesTheFirstBadByte) {
    // 99 is a marker: a valid string must leave the position untouched.
    std::size_t at = 99;
    EXPECT_TRUE(utf8::IsValid("\xE4\xB8\xAD\xE6\x96\x87 ok", &at));
    EXPECT_EQ(at, 99u);
    EXPECT_TRUE(utf8::IsValid(""));
    // Two ASCII bytes and a two-byte é fill offsets 0 to 3; ED B0 would be a surrogate, so the bad
    // sequence starts at 4.
    EXPECT_FALSE(utf8::IsValid("ab\xC3\xA9\xED\xB0\x80", &at));
    EXPECT_EQ(at, 4u);
    EXPECT_FALSE(utf8::IsValid("\xC3", &at));
    EXPECT_EQ(at, 0u);
}

TEST(Utf8, CountAndCutAgreeWithTheDecoder) {
    // The literal is split before "a" because a hex escape would otherwise take that letter as
    // another digit.
    const std::string mixed = "\xE7\x8E\x8B" "a\x80\xF0\x9F\x8E\x81\xE4\xB8";  // 王 a <bad> 🎁 <cut short>
    EXPECT_EQ(utf8::Count(mixed), 5u);
    EXPECT_EQ(utf8::Count(""), 0u);
    EXPECT_EQ(utf8::CutToCharacters(mixed, 0), "");
    EXPECT_EQ(utf8::CutToCharacters(mixed, 1), "\xE7\x8E\x8B");
    // Cutting counts a bad byte as one character but keeps it as it is; nothing is replaced here.
    EXPECT_EQ(utf8::CutToCharacters(mixed, 3), "\xE7\x8E\x8B" "a\x80");
    EXPECT_EQ(utf8::CutToCharacters(mixed, 4), "\xE7\x8E\x8B" "a\x80\xF0\x9F\x8E\x81");
    EXPECT_EQ(utf8::CutToCharacters(mixed, 50), mixed);
}

TEST(Utf8, PreviousBoundaryStepsBackOverOneCharacter) {
    struct Case {
        std::string text;
        std::size_t expected;  // from the end
    };
    const Case cases[] = {
        {"ab", 1},
        {"a\xC3\xA9", 1},
        {"a\xF0\x9F\x8E\x81", 1},
        {"a\xE4\xB8", 1},            // a cut-short sequence goes as one
        {"\xC3\xA9\x80", 2},          // a stray continuation goes alone
        {"\x80\x80\x80\x80\x80", 4},
        {"\xC3", 0},
    };
    // The result is the byte offset where the last character starts, as the decoder would divide
    // the text.
    for (const auto& c : cases) EXPECT_EQ(utf8::PreviousBoundary(c.text, c.text.size()), c.expected) << c.text.size();
    EXPECT_EQ(utf8::PreviousBoundary("abc", 0), 0u);
}

TEST(Utf8, SanitisedReplacesAndEncodeRoundTrips) {
    EXPECT_EQ(utf8::Sanitised("a\xC0\xAF" "b\xE4\xB8"), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(utf8::Sanitised("\xE4\xB8\xAD"), "\xE4\xB8\xAD");
    // U+FFFD is in the list because it must decode as valid: only the valid flag tells a real one
    // from a replaced bad sequence.
    for (char32_t cp : {char32_t{0x41}, char32_t{0x7FF}, char32_t{0x4E2D}, char32_t{0xFFFD}, char32_t{0x10FFFF}}) {
        std::string s;
        utf8::AppendCodePoint(s, cp);
        const auto d = utf8::DecodeNext(s, 0);
        EXPECT_TRUE(d.valid);
        EXPECT_EQ(d.codePoint, cp);
        EXPECT_EQ(d.length, s.size());
    }
    // A surrogate and a value past U+10FFFF have no encoding, so each is appended as U+FFFD.
    std::string bad;
    utf8::AppendCodePoint(bad, 0xD800);
    utf8::AppendCodePoint(bad, 0x110000);
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}
