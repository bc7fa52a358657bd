/*
 * Decodes, checks, counts, cuts and repairs UTF-8 text. DecodeNext is the one place that judges
 * bytes: the lead byte picks a rule, then the following bytes are tested against it. The other
 * readers step forward by the length it returns, which is at least 1 inside the text, so their
 * loops end even on bad input. AppendCodePoint is the reverse direction and supplies the
 * replacement bytes for Sanitised.
 */
#include "engine/util/Utf8.h"

namespace engine::utf8 {
namespace {

struct LeadRule {
    std::size_t length;         // 0: never starts a sequence
    unsigned char secondLow;    // the second byte's range narrows to rule out overlongs,
    unsigned char secondHigh;   // surrogates and values past U+10FFFF
};

LeadRule ruleFor(unsigned char lead) {
    if (lead < 0x80) return {1, 0, 0};
    if (lead < 0xC2) return {0, 0, 0};  // continuation bytes, and C0/C1 (overlong two-byte forms)
    if (lead < 0xE0) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    // ED 80..9F covers U+D000 to U+D7FF; a higher second byte would give a surrogate.
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead < 0xF0) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead < 0xF4) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

Decoded DecodeNext(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const LeadRule rule = ruleFor(lead);
    if (rule.length == 1) return {lead, 1, true};
    if (rule.length == 0) return {kReplacement, 1, false};

    // The mask keeps the lead byte's payload bits. For E2 82 AC it is 0x0F, leaving 2; the next
    // bytes add 6 bits each, giving 0x82 and then 0x20AC.
    char32_t cp = lead & (0xFF >> (rule.length + 1));
    for (std::size_t k = 1; k < rule.length; ++k) {
        const std::size_t i = at + k;
        const unsigned char low = k == 1 ? rule.secondLow : 0x80;
        const unsigned char high = k == 1 ? rule.secondHigh : 0xBF;
        // Reports the k bytes accepted so far and leaves the failing one for the next call: E2 82
        // 41 reads as one U+FFFD of length 2, then "A".
        if (i >= text.size() || byte(i) < low || byte(i) > high) return {kReplacement, k, false};
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    return {cp, rule.length, true};
}

bool IsValid(std::string_view text, std::size_t* badAt) {
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeNext(text, i);
        if (!d.valid) {
            if (badAt) *badAt = i;
            return false;
        }
        i += d.length;
    }
    return true;
}

std::size_t Count(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += DecodeNext(text, i).length) ++n;
    return n;
}

std::string_view CutToCharacters(std::string_view text, std::size_t maxChars) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < maxChars && i < text.size(); ++n) i += DecodeNext(text, i).length;
    return text.substr(0, i);
}

std::size_t PreviousBoundary(std::string_view text, std::size_t end) {
    if (end > text.size()) end = text.size();
    if (end == 0) return 0;
    // The character before `end` starts at most 3 bytes earlier, on a byte that is no continuation;
    // it must also end exactly at `end`, or the last byte stands alone.
    for (std::size_t back = 1; back <= 4 && back <= end; ++back) {
        const std::size_t start = end - back;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) continue;
        // For 41 80 with `end` 2 the search lands on 41, whose length of 1 stops short of `end`,
        // so the stray 80 is its own character and 1 is returned.
        return start + DecodeNext(text, start).length == end ? start : end - 1;
    }
    return end - 1;
}

std::string Sanitised(std::string_view text) {
    std::string out;
    // Only a first guess: one bad byte grows to the three bytes of U+FFFD.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeNext(text, i);
        if (d.valid) out.append(text.substr(i, d.length));
        else AppendCodePoint(out, kReplacement);
        i += d.length;
    }
    return out;
}

void AppendCodePoint(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace engine::utf8
