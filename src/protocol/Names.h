// Nickname masking of the withdrawal tickers.
#pragma once

#include <string>
#include <string_view>

namespace protocol {

// Fewer than 2 characters: unchanged; otherwise the first character followed by "**". Characters
// are read by the game's one UTF-8 decoder (engine/util/Utf8.h), so a Chinese name keeps its whole
// first character and a malformed sequence counts as the one character the screens show for it.
std::string SimpleName(std::string_view name);

} // namespace protocol
