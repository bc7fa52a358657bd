// Text layout without a font library: line breaking, colour runs, alignment and glyph positions,
// measured with a fixed-width stand-in (ASCII 10 px, any other character 20 px, at size 0).
#include "engine/render/TextLayout.h"
#include "engine/util/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A run of size 0 has line skip 30 and ascent 24; a sized run scales them by size / 20.
class FixedMetrics : public TextMetrics {
public:
    explicit FixedMetrics(const TextDraw& td) : td_(td) {}
    float Advance(std::size_t run, std::string_view text) const override {
        float w = 0;
        for (std::size_t i = 0; i < text.size();) {
            const auto d = utf8::DecodeNext(text, i);
            w += d.codePoint < 0x80 ? 10.0f : 20.0f;
            i += d.length;
        }
        return w * scale(run);
    }
    float LineSkip(std::size_t run) const override { return 30 * scale(run); }
    float Ascent(std::size_t run) const override { return 24 * scale(run); }

private:
    float scale(std::size_t run) const { return td_.runs[run].size > 0 ? td_.runs[run].size / 20 : 1.0f; }
    const TextDraw& td_;
};

const Color kWhite{1, 1, 1, 1};

TextDraw block(std::string_view rich, float w, float h, TextAnchor anchor = TextAnchor::UpperLeft) {
    TextDraw td;
    td.runs = ParseRichText(rich, kWhite);
    td.boxWidth = w;
    td.boxHeight = h;
    td.alignment = anchor;
    return td;
}

TextLayout layOut(const TextDraw& td) { return LayoutText(td, FixedMetrics(td)); }

struct Seg {
    std::string text;
    float x, top;
    friend bool operator==(const Seg&, const Seg&) = default;
};

std::vector<Seg> segs(const TextLayout& l) {
    std::vector<Seg> out;
    for (const auto& s : l.segments) out.push_back({s.text, s.x, s.top});
    return out;
}

void PrintTo(const Seg& s, std::ostream* os) { *os << "{\"" << s.text << "\", " << s.x << ", " << s.top << "}"; }

} // namespace

TEST(TextLayout, LatinWrapsAtSpacesWhichTakeNoRoomAtALineEnd) {
    const auto l = layOut(block("hello world again", 100, 200));
    EXPECT_EQ(l.lineCount, 3);
    EXPECT_EQ(segs(l), (std::vector<Seg>{{"hello", 0, 0}, {"world", 0, 30}, {"again", 0, 60}}));
    EXPECT_FLOAT_EQ(l.segments[0].width, 50);  // the trailing space is gone
}

TEST(TextLayout, BreaksAtAnyCjkCharacterAndSplitsOnlyWordsWiderThanTheBox) {
    // 中文字体测试: 20 px each in a 50 px box, two per line.
    EXPECT_EQ(segs(layOut(block("中文字体测试", 50, 200))),
              (std::vector<Seg>{{"中文", 0, 0}, {"字体", 0, 30}, {"测试", 0, 60}}));
    // A Latin word wider than the box breaks by character; one that fits moves down whole.
    EXPECT_EQ(segs(layOut(block("ab abcdefghijkl", 50, 200))),
              (std::vector<Seg>{{"ab", 0, 0}, {"abcde", 0, 30}, {"fghij", 0, 60}, {"kl", 0, 90}}));
    // One wide character in a narrow box stays one character (never split into bytes).
    const auto narrow = layOut(block("中a", 10, 100));
    EXPECT_EQ(segs(narrow), (std::vector<Seg>{{"中", 0, 0}, {"a", 0, 30}}));
}

TEST(TextLayout, ClosingMarksNeverStartALineNorOpeningMarksEndOne) {
    // Three 20 px characters per 60 px line.
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"同意用户协议", {"同意用", "户协议"}},        // no mark: a plain break
        {"同意协》好", {"同意", "协》好"}},            // the closing mark takes 协 down with it
        {"阅读了《用户", {"阅读了", "《用户"}},       // the opening mark already starts the line
        {"阅读《用户协", {"阅读", "《用户", "协"}},    // the opening mark goes down with 用
        {"》》》》", {"》", "》》》"}},                // marks alone still break
        {"头像地址）、渠道", {"头像地", "址）、", "渠道"}}, // a line may end on two marks
        {"协议》，好", {"协", "议》，", "好"}},         // nor may two marks start one
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        for (const auto& seg : layOut(block(c.text, 60, 200)).segments) lines.push_back(seg.text);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(TextLayout, ColourTagsBecomeSegmentsWithTheirColours) {
    const auto l = layOut(block("ab<color=#ff0000>红包</color>cd", 200, 100, TextAnchor::MiddleCenter));
    // One line 80 px wide and 30 high, centred in 200 × 100.
    ASSERT_EQ(segs(l), (std::vector<Seg>{{"ab", 60, 35}, {"红包", 80, 35}, {"cd", 120, 35}}));
    EXPECT_EQ(l.segments[0].color, kWhite);
    EXPECT_EQ(l.segments[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(l.segments[2].color, kWhite);
    EXPECT_FLOAT_EQ(l.segments[1].width, 40);
}

TEST(TextLayout, EachAlignmentPlacesTheBlockInItsCorner) {
    struct Case {
        TextAnchor anchor;
        float x, top;
    };
    // "abc" is 30 × 30 in a 100 × 90 box.
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, 35, 0},  {TextAnchor::UpperRight, 70, 0},
                          {TextAnchor::MiddleLeft, 0, 30},   {TextAnchor::MiddleCenter, 35, 30}, {TextAnchor::MiddleRight, 70, 30},
                          {TextAnchor::LowerLeft, 0, 60},    {TextAnchor::LowerCenter, 35, 60}, {TextAnchor::LowerRight, 70, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(segs(layOut(block("abc", 100, 90, c.anchor))), (std::vector<Seg>{{"abc", c.x, c.top}}))
            << static_cast<int>(c.anchor);
}

TEST(TextLayout, ALargerRunRaisesItsLineAndSharesTheBaseline) {
    auto td = block("ab<size=40>CD</size>\nef", 300, 300);
    td.lineSpacing = 1.5f;
    const auto l = layOut(td);
    // Line 1: ascent 48 (the size-40 run), height 60 × 1.5; the small run sits 24 px lower.
    EXPECT_EQ(segs(l), (std::vector<Seg>{{"ab", 0, 24}, {"CD", 20, 0}, {"ef", 0, 90}}));
    EXPECT_FLOAT_EQ(l.segments[1].width, 40);
}

TEST(TextLayout, LineBreaksWithoutWrapAndNoLeadingSpaceAfterABreak) {
    auto td = block("a very long line of text\n  next", 40, 100);
    td.wrap = false;
    const auto l = layOut(td);
    EXPECT_EQ(l.lineCount, 2);
    // Spaces of one run merge with the words around them into one segment.
    EXPECT_EQ(segs(l), (std::vector<Seg>{{"a very long line of text", 0, 0}, {"next", 0, 30}}));
}

TEST(TextLayout, BadBytesShowAsReplacementCharacters) {
    const auto l = layOut(block("a\xC0\xAF" "b\xE5\xBC", 300, 100));
    ASSERT_EQ(l.segments.size(), 1u);
    EXPECT_EQ(l.segments[0].text, "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_FLOAT_EQ(l.segments[0].width, 10 + 20 + 20 + 10 + 20);
}

TEST(TextLayout, TheBoxIsRoundedUpAndNeverEmpty) {
    const auto l = layOut(block("", 0, 12.2f));
    EXPECT_EQ(l.boxWidth, 1);
    EXPECT_EQ(l.boxHeight, 13);
    EXPECT_TRUE(l.segments.empty());
}
