#include "protocol/Fields.h"

#include <charconv>

namespace protocol {

double FloatForJson(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

void Fail(const std::string& path, std::string_view expected) {
    std::string msg = "\"";
    msg += path;
    msg += "\" is not ";
    msg += expected;
    throw WireError(msg);
}

} // namespace protocol
