#pragma once
// Texts the server keeps: every one is well-formed UTF-8 (PostgreSQL refuses anything else, and
// SQLite would keep it as given), and a text that must fit a length is cut at a character boundary,
// never inside a character. Depends on the game's UTF-8 decoder only.

#include "engine/util/Utf8.h"

#include <string>
#include <string_view>

namespace popgrove::server {

inline bool validText(std::string_view s) { return engine::utf8::IsValid(s); }

// The longest prefix of a well-formed text that fits `maxBytes` without splitting a character; a
// malformed text gives its replacement-character form, cut the same way.
inline std::string cutText(std::string_view s, size_t maxBytes) {
    std::string clean = validText(s) ? std::string(s) : engine::utf8::Sanitised(s);
    if (clean.size() <= maxBytes) return clean;
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(clean[end]) & 0xC0) == 0x80) --end;
    clean.resize(end);
    return clean;
}

// The first `maxChars` characters of a text (malformed ones read as replacement characters).
inline std::string cutCharacters(std::string_view s, size_t maxChars) {
    std::string clean = validText(s) ? std::string(s) : engine::utf8::Sanitised(s);
    return std::string(engine::utf8::CutToCharacters(clean, maxChars));
}

} // namespace popgrove::server
