/*
 * Splits marked-up text into styled runs in one left-to-right scan over a stack of styles.
 * ParseRichText offers each '<' to matchTag; a recognised tag pushes or pops a style and leaves
 * the output, while other text is appended under the top style. The bottom entry holds the base
 * style and is never popped, so there is always a current style. Colour tags go through
 * ParseHtmlColor, and StripRichText runs the same parser but keeps only the characters.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // std::tolower is undefined for negative values other than EOF, which a signed char gives for
    // non-ASCII bytes, hence the unsigned cast.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Style {
    Color color;
    bool bold;
    float size;
    std::string_view tag;  // the tag that opened this style ("color", "b", "size")
};

// Recognises one opening or closing tag at the start of `s`; its length, or 0 if none.
std::size_t matchTag(std::string_view s, std::vector<Style>& stack) {
    const auto close = s.find('>');
    if (s.empty() || s[0] != '<' || close == std::string_view::npos) return 0;
    const std::string_view body = s.substr(1, close - 1);
    const Style top = stack.back();
    if (!body.empty() && body[0] == '/') {
        const std::string_view name = body.substr(1);
        // Only the innermost open tag can be closed: in "<b><size=20>x</b>" the "</b>" stays
        // literal. The size check protects the base style, whose empty tag would otherwise match
        // "</>".
        if (stack.size() > 1 && stack.back().tag == name) {
            stack.pop_back();
            return close + 1;
        }
        return 0;
    }
    if (body == "b") {
        stack.push_back({top.color, true, top.size, "b"});
        return close + 1;
    }
    if (body.starts_with("color=")) {
        Color c;
        std::string_view value = body.substr(6);
        // Quotes are removed only as a matching pair. The length check stops a lone quote from
        // counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (!ParseHtmlColor(value, c)) return 0;
        stack.push_back({c, top.bold, top.size, "color"});
        return close + 1;
    }
    if (body.starts_with("size=")) {
        float size = 0;
        const std::string_view value = body.substr(5);
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must fill the whole value, so "size=20px" stays literal. Zero is refused too,
        // since a run size of 0 stands for the Text's own font size.
        if (ec != std::errc() || ptr != value.data() + value.size() || size <= 0) return 0;
        stack.push_back({top.color, top.bold, size, "size"});
        return close + 1;
    }
    return 0;
}

} // namespace

bool ParseHtmlColor(std::string_view text, Color& out) {
    static const std::pair<std::string_view, Color> names[] = {
        {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}},    {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},  {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}};
    for (const auto& [name, c] : names)
        if (text == name) return out = c, true;
    if (text.empty() || text[0] != '#') return false;
    text.remove_prefix(1);
    std::vector<int> d;
    for (char ch : text) {
        const int v = hexDigit(ch);
        // Returns before out is written; a failed parse leaves the caller's colour as it was.
        if (v < 0) return false;
        d.push_back(v);
    }
    // Joins two hex digits into one channel: in "#FF8000", pair(2) reads 8 and 0, giving 128 /
    // 255, about 0.5.
    auto pair = [&](std::size_t i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
    if (d.size() == 3) {
        // Multiplying by 17 doubles the digit, as the short form means: F becomes 255 and 8
        // becomes 136 (0x88).
        out = {d[0] * 17 / 255.0f, d[1] * 17 / 255.0f, d[2] * 17 / 255.0f, 1};
        return true;
    }
    if (d.size() == 6 || d.size() == 8) {
        out = {pair(0), pair(2), pair(4), d.size() == 8 ? pair(6) : 1.0f};
        return true;
    }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool rich) {
    std::vector<TextRun> runs;
    std::vector<Style> stack{{base, false, 0, {}}};
    auto append = [&](std::string_view piece) {
        const Style& s = stack.back();
        // Extends the last run when the style is unchanged, so "a<b></b>c" yields a single run
        // "ac".
        if (!runs.empty() && runs.back().color == s.color && runs.back().bold == s.bold && runs.back().size == s.size)
            runs.back().text.append(piece);
        else
            runs.push_back({std::string(piece), s.color, s.bold, s.size});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            if (const std::size_t n = matchTag(text.substr(i), stack)) {
                i += n;
                continue;
            }
        }
        // Searching from i + 1 steps past a '<' that was not a tag, so the loop always advances.
        // "a < b" is appended as "a " and "< b", which merge into one run.
        const std::size_t next = rich ? text.find('<', i + 1) : std::string_view::npos;
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        append(text.substr(i, end - i));
        i = end;
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The base colour is irrelevant here because only the text of each run is kept.
    for (const auto& run : ParseRichText(text, Color{}, true)) out += run.text;
    return out;
}

} // namespace engine
