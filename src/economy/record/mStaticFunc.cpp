#include "economy/record/mStaticFunc.h"

#include <algorithm>

namespace economy {

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead`; 1 for a stray byte.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

std::string mStaticFunc::SimpleName(std::string_view name) {
    if (name.empty()) return std::string(name);
    const std::size_t first = std::min(sequenceLength(static_cast<unsigned char>(name[0])), name.size());
    if (first >= name.size()) return std::string(name);
    return std::string(name.substr(0, first)) + "**";
}

} // namespace economy
