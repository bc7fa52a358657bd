// Number texts of the money screens, always with "." as the decimal separator whatever the process
// locale (std::to_chars; never printf).
#pragma once

#include <string>

namespace economy {

// "#0.00": at least one integer digit, exactly two decimals (1.5 -> "1.50", 0.3 -> "0.30").
std::string FormatMoney2(double value);
// The shortest plain form of a float32 price: 0.3 -> "0.3", 1 -> "1", 20 -> "20" (no exponent).
std::string FormatPrice(float value);

} // namespace economy
