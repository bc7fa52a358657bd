#include "protocol/Names.h"

namespace protocol {
namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the code point starting at name[0]; 1 for a stray or truncated sequence.
std::size_t firstCharLength(std::string_view name) {
    const auto lead = static_cast<unsigned char>(name[0]);
    std::size_t n = 1;
    if (lead >= 0xC2 && lead < 0xE0) n = 2;
    else if (lead >= 0xE0 && lead < 0xF0) n = 3;
    else if (lead >= 0xF0 && lead < 0xF5) n = 4;
    if (n > name.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if (!continuation(static_cast<unsigned char>(name[i]))) return 1;
    return n;
}

} // namespace

std::string SimpleName(std::string_view name) {
    if (name.empty()) return std::string();
    const std::size_t first = firstCharLength(name);
    if (first >= name.size()) return std::string(name);
    std::string out(name.substr(0, first));
    out += "**";
    return out;
}

} // namespace protocol
