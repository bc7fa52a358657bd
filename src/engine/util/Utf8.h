// UTF-8 text, one character at a time: the game's only decoder.
//
// A sequence that is not well-formed UTF-8 reads as one U+FFFD per maximal subpart: a stray
// continuation byte, a byte that never starts a sequence (C0, C1, F5..FF), an overlong form, a
// surrogate, a value past U+10FFFF, or a sequence cut short (which never swallows the byte that
// follows it). So every byte string reads the same way everywhere, and counts, cuts and
// replacements agree. Depends on the standard library only (its own target, popgrove_utf8).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

struct Decoded {
    char32_t codePoint = kReplacement;
    std::size_t length = 0;  // bytes consumed, at least 1 when `at` is inside the text
    bool valid = false;      // false: codePoint is U+FFFD standing for `length` bad bytes
};

// The character starting at byte `at`; {U+FFFD, 0, false} when `at` is at or past the end.
Decoded DecodeNext(std::string_view text, std::size_t at);

// Well-formed UTF-8 from end to end; `badAt` (when given) receives the offset of the first fault.
bool IsValid(std::string_view text, std::size_t* badAt = nullptr);

// Characters in the text; each bad subpart counts as the one U+FFFD it reads as.
std::size_t Count(std::string_view text);

// The longest prefix of at most `maxChars` characters (never splits one).
std::string_view CutToCharacters(std::string_view text, std::size_t maxChars);

// Where the character that ends at byte `end` starts (`end` > 0); a lone bad byte is one character.
std::size_t PreviousBoundary(std::string_view text, std::size_t end);

// The text with every bad subpart replaced by U+FFFD.
std::string Sanitised(std::string_view text);

// Appends the UTF-8 form of `cp` (U+FFFD for a surrogate or a value past U+10FFFF).
void AppendCodePoint(std::string& out, char32_t cp);

} // namespace engine::utf8
