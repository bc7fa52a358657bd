/*
 * Masks a nickname, cutting it at a character boundary.
 */
#include "protocol/Names.h"

#include "engine/util/Utf8.h"

namespace protocol {

std::string SimpleName(std::string_view name) {
    if (name.empty()) return std::string();
    const std::size_t first = engine::utf8::DecodeNext(name, 0).length;
    // A lone 3-byte character gives 3 >= 3 and stays unmasked.
    if (first >= name.size()) return std::string(name);
    std::string out(name.substr(0, first));
    out += "**";
    return out;
}

} // namespace protocol
