/*
 * Lays out styled text in a pixel box and returns positioned segments. The runs are cut into
 * measured pieces, LineBreaker distributes these over lines, measureLines sets each line's height
 * and ascent and trims it, and placeLines aligns the lines and joins pieces into segments. The
 * order matters: trimming changes the widths that alignment uses, and the total height must be
 * known before the first line can be placed.
 */
#include "engine/render/TextLayout.h"

#include "engine/util/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A Latin word, a space, a line break or any other single character, with its run.
struct Piece {
    // Empty for a line break, whose width also stays 0.
    std::string text;
    std::size_t run = 0;
    float width = 0;
    bool space = false, newline = false;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0, height = 0, ascent = 0;
};

// ASCII punctuation counts as part of a word, so "end." is one piece and its full stop cannot be
// parted from it by a normal wrap.
bool isWordByte(char c) { return static_cast<unsigned char>(c) < 0x80 && c != ' ' && c != '\n'; }

// Chinese punctuation that may not begin a line (closing marks) or end one (opening marks).
bool closesLine(std::string_view t) {
    for (std::string_view m : {"》", "」", "』", "）", "】", "，", "。", "、", "！", "？", "：", "；", "”", "’", "…"})
        if (t == m) return true;
    return false;
}
bool opensLine(std::string_view t) {
    for (std::string_view m : {"《", "「", "『", "（", "【", "“", "‘"})
        if (t == m) return true;
    return false;
}

// A piece never spans two runs: a word whose style changes in the middle becomes two pieces, and a
// line may break between them.
std::vector<Piece> splitPieces(const TextDraw& td, const TextMetrics& metrics) {
    std::vector<Piece> pieces;
    for (std::size_t run = 0; run < td.runs.size(); ++run) {
        const std::string& s = td.runs[run].text;
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] == '\n') {
                pieces.push_back({"", run, 0, false, true});
                ++i;
            } else if (s[i] == ' ') {
                pieces.push_back({" ", run, 0, true, false});
                ++i;
            } else if (isWordByte(s[i])) {
                std::size_t j = i;
                while (j < s.size() && isWordByte(s[j])) ++j;
                pieces.push_back({s.substr(i, j - i), run, 0, false, false});
                i = j;
            } else {
                const utf8::Decoded d = utf8::DecodeNext(s, i);
                std::string one;
                utf8::AppendCodePoint(one, d.codePoint);
                pieces.push_back({std::move(one), run, 0, false, false});
                i += d.length;
            }
        }
    }
    for (auto& p : pieces)
        if (!p.newline) p.width = metrics.Advance(p.run, p.text);
    return pieces;
}

class LineBreaker {
public:
    // Keeps a reference to the metrics, which must outlive the breaker.
    LineBreaker(bool wrap, float boxWidth, const TextMetrics& metrics) : wrap_(wrap), box_(boxWidth), metrics_(metrics) {}

    void Add(Piece p) {
        if (p.newline) {
            // Opens a line even when the current one is empty, so consecutive breaks produce blank
            // lines.
            lines_.emplace_back();
            return;
        }
        // With a box of 100 and a line at 80, a word of 30 breaks first. A space never causes a
        // break: it may hang over the edge and is trimmed later if it ends the line.
        if (wrap_ && !current().pieces.empty() && current().width + p.width > box_ && !p.space) breakBefore(p);
        // Tested after the break above, so only a piece too wide for a whole line is split. A
        // single character cannot be split and is placed even if it overflows.
        if (wrap_ && p.width > box_ && utf8::Count(p.text) > 1) {
            breakByCharacter(p);
            return;
        }
        place(std::move(p));
    }

    std::vector<Line> Take() { return std::move(lines_); }

private:
    Line& current() { return lines_.back(); }

    void place(Piece p) {
        // The test is on the number of lines, so the first line keeps its leading spaces and every
        // later one loses them.
        if (p.space && current().pieces.empty() && lines_.size() > 1) return;  // no leading space after a break
        current().width += p.width;
        current().pieces.push_back(std::move(p));
    }

    // A new line for `next`; a closing mark takes the character before it down (and that one's, when
    // it closes too), and an opening mark at the end of the line goes down with what it opens, as
    // long as the line keeps a piece.
    void breakBefore(const Piece& next) {
        // Holds the pieces taken off the line, last one first.
        std::vector<Piece> carried;
        auto carry = [&] {
            carried.push_back(std::move(current().pieces.back()));
            current().width -= carried.back().width;
            current().pieces.pop_back();
        };
        // If the line holds 你, 好 and 。 and ” comes next, 。 is carried because ” closes, then 好
        // because 。 closes, and the new line reads 好。”. The view is set again after every carry,
        // before it is next read, because growing the vector may move the strings it points into.
        for (std::string_view head = next.text; closesLine(head) && current().pieces.size() > 1; head = carried.back().text) carry();
        while (current().pieces.size() > 1 && opensLine(current().pieces.back().text)) carry();
        lines_.emplace_back();
        // Walks backwards to restore reading order; place() also adds the widths to the new line.
        for (auto it = carried.rbegin(); it != carried.rend(); ++it) place(std::move(*it));
    }

    void breakByCharacter(const Piece& word) {
        for (std::size_t i = 0; i < word.text.size();) {
            const std::size_t n = utf8::DecodeNext(word.text, i).length;
            Piece one{word.text.substr(i, n), word.run, 0, false, false};
            i += n;
            one.width = metrics_.Advance(one.run, one.text);
            // A character wider than the box still goes onto an empty line, so every step makes
            // progress and no empty lines pile up.
            if (!current().pieces.empty() && current().width + one.width > box_) lines_.emplace_back();
            place(std::move(one));
        }
    }

    bool wrap_;
    float box_;
    const TextMetrics& metrics_;
    // Starts with one line because current() needs a last element.
    std::vector<Line> lines_ = std::vector<Line>(1);
};

// Line heights and ascents from the tallest run on each (never below the first run's), trailing
// spaces dropped; returns the height of all lines.
float measureLines(std::vector<Line>& lines, const TextMetrics& metrics, float lineSpacing) {
    float total = 0;
    for (auto& line : lines) {
        // Starting from run 0 gives blank lines a height too, and requires at least one run.
        line.height = metrics.LineSkip(0);
        line.ascent = metrics.Ascent(0);
        for (const auto& p : line.pieces) {
            line.height = std::max(line.height, metrics.LineSkip(p.run));
            line.ascent = std::max(line.ascent, metrics.Ascent(p.run));
        }
        // Only the height is scaled, not the ascent, so extra spacing falls below a line's text.
        // The trimming that follows comes after the measuring, so a dropped space still counts for
        // the height.
        line.height *= lineSpacing;
        while (!line.pieces.empty() && line.pieces.back().space) {
            line.width -= line.pieces.back().width;
            line.pieces.pop_back();
        }
        total += line.height;
    }
    return total;
}

void placeLines(const std::vector<Line>& lines, float total, const TextDraw& td, const TextMetrics& metrics, TextLayout& out) {
    const float boxW = static_cast<float>(out.boxWidth), boxH = static_cast<float>(out.boxHeight);
    // Relies on the alignment values running row by row, three to a row: 5 gives column 2 and row
    // 1, right and middle.
    const int a = static_cast<int>(td.alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // Text taller than the box is not cut: centred, 120 pixels in a box of 100 start at -10 and
    // overflow equally at both ends.
    float y = row == 0 ? 0 : row == 1 ? (boxH - total) / 2 : boxH - total;
    for (const auto& line : lines) {
        float x = column == 0 ? 0 : column == 1 ? (boxW - line.width) / 2 : boxW - line.width;
        for (std::size_t i = 0; i < line.pieces.size();) {
            TextSegment seg;
            seg.run = line.pieces[i].run;
            seg.color = td.runs[seg.run].color;
            seg.x = x;
            // Puts all runs of a line on one baseline: with a line ascent of 30, a run with ascent
            // 20 starts 10 pixels lower.
            seg.top = y + line.ascent - metrics.Ascent(seg.run);
            // Joins neighbouring pieces of one run into a single segment, whose width is the sum
            // of the advances measured per piece.
            for (; i < line.pieces.size() && line.pieces[i].run == seg.run; ++i) {
                seg.text += line.pieces[i].text;
                seg.width += line.pieces[i].width;
            }
            x += seg.width;
            out.segments.push_back(std::move(seg));
        }
        y += line.height;
    }
}

} // namespace

TextLayout LayoutText(const TextDraw& td, const TextMetrics& metrics) {
    TextLayout out;
    // Rounds up so that a fractional box loses no pixel: 99.2 becomes 100, and wrapping uses that
    // rounded width too.
    out.boxWidth = std::max(1, static_cast<int>(std::ceil(td.boxWidth)));
    out.boxHeight = std::max(1, static_cast<int>(std::ceil(td.boxHeight)));
    // Measuring asks for run 0, so a text without runs must leave here, with the box set and no
    // segments.
    if (td.runs.empty()) return out;

    LineBreaker breaker(td.wrap, static_cast<float>(out.boxWidth), metrics);
    for (auto& p : splitPieces(td, metrics)) breaker.Add(std::move(p));
    std::vector<Line> lines = breaker.Take();
    const float total = measureLines(lines, metrics, td.lineSpacing);
    out.lineCount = static_cast<int>(lines.size());
    placeLines(lines, total, td, metrics, out);
    return out;
}

} // namespace engine
