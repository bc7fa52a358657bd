// Text layout: a text block's styled runs (rich-text tags already parsed into colours, sizes and
// weights) broken into lines and placed in the block's box, with no font library involved. The
// backend measures through TextMetrics and blits the segments (engine/sdl/SdlText); tests measure
// with a fixed-width stand-in.
//
// Latin words stay whole and wrap at spaces; every other character may stand at a line's end. A word
// wider than the whole box breaks by character. Spaces that end a line take no room, and a wrapped
// or new line drops a leading space. Lines below the box are placed anyway (the box cuts them).
#pragma once

#include "engine/render/DrawList.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Font measures of a run (an index into TextDraw::runs), in box pixels.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Advance(std::size_t run, std::string_view text) const = 0;
    virtual float LineSkip(std::size_t run) const = 0;
    virtual float Ascent(std::size_t run) const = 0;
};

// Consecutive pieces of one run on one line, drawn as one piece of text (kerning inside words).
struct TextSegment {
    std::string text;  // UTF-8; bytes that were not UTF-8 are U+FFFD
    std::size_t run = 0;
    Color color;
    float x = 0;    // left edge in the box
    float top = 0;  // top of the run's font box: the line's top plus the line's ascent minus the run's
    float width = 0;
};

struct TextLayout {
    int boxWidth = 1, boxHeight = 1;  // the box rounded up, at least 1 × 1
    int lineCount = 0;
    std::vector<TextSegment> segments;  // top line first, left to right
};

TextLayout LayoutText(const TextDraw& text, const TextMetrics& metrics);

} // namespace engine
