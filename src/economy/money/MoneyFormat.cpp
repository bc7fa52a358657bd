/*
 * Turns floating-point amounts into fixed-notation text, replacing infinities and NaN with a zero
 * text first.
 */
#include "economy/money/MoneyFormat.h"

#include <charconv>
#include <cmath>

namespace economy {

std::string FormatMoney2(double value) {
    if (!std::isfinite(value)) return "0.00";
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    std::string out(buf, res.ptr);
    // Tiny negatives such as -0.001 round to "-0.00"; the sign is dropped here.
    if (out == "-0.00") out = "0.00";
    return out;
}

std::string FormatPrice(float value) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

} // namespace economy
