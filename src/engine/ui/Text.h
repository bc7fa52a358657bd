// Text: a UI string drawn with the CJK font, at `fontSize` canvas pixels, wrapped to its rect and
// aligned in it; lines past the rect's bottom are cut. With richText, <color=#RRGGBB[AA]>…</color>,
// <b>…</b> and <size=N>…</size> change the enclosed runs; other angle-bracket text stays literal.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One stretch of text with a single style. size 0: the Text's own font size.
struct TextRun {
    std::string text;
    Color color{};
    bool bold = false;
    float size = 0;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits rich text into runs; runs without a colour tag take `base`.
std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool rich = true);
// The text with its rich-text tags removed (what the player reads).
std::string StripRichText(std::string_view text);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or one of a few names ("red", "white", …); false when unknown.
bool ParseHtmlColor(std::string_view text, Color& out);

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1;
    bool wrap = true;

    std::vector<TextRun> runs() const { return ParseRichText(text, color, richText); }
};

} // namespace engine
