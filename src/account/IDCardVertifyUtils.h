// IDCardVertifyUtils: the form check of a mainland resident identity card number (GB 11643-1999,
// ISO 7064 MOD 11-2): 18 characters, 17 decimal digits weighted and summed, and the check character
// that the sum mod 11 calls for. Region and birth date are not checked. Pure functions, any thread.
// NOTE: `Vertify` keeps its established spelling.
#pragma once

#include <array>
#include <string_view>

namespace account {

class IDCardVertifyUtils {
public:
    static constexpr std::array<int, 17> weights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};

    // The full check: length 18, then Resolution.
    static bool Verification(std::string_view ID);
    // Weighted sum of the first 17 characters and the judgement of the 18th (18-character input).
    static bool Resolution(std::string_view ID);
    // Whether `LastNum` is the check character for the weighted sum `totalNum`.
    static bool Judge(int totalNum, char LastNum);
};

} // namespace account
