// Nickname masking of the withdrawal tickers.
#pragma once

#include <string>
#include <string_view>

namespace protocol {

// Fewer than 2 characters: unchanged; otherwise the first character followed by "**". Characters
// are UTF-8 code points, so a Chinese name keeps its whole first character; a malformed lead byte
// counts as one character.
std::string SimpleName(std::string_view name);

} // namespace protocol
