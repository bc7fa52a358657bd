/*
 * Accepts an 18-character number when its last character matches the one its 17 weighted digits
 * call for.
 */
#include "account/IDCardVertifyUtils.h"

namespace account {

bool IDCardVertifyUtils::Verification(std::string_view ID) { return ID.size() == 18 && Resolution(ID); }

bool IDCardVertifyUtils::Resolution(std::string_view ID) {
    if (ID.size() != 18) return false;
    int total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const char c = ID[i];
        if (c < '0' || c > '9') return false;
        total += (c - '0') * weights[i];
    }
    return Judge(total, ID[17]);
}

bool IDCardVertifyUtils::Judge(int totalNum, char LastNum) {
    const int r = totalNum % 11;
    if (r == 2) return LastNum == 'x' || LastNum == 'X';
    // Remainder 0 gives '1', 1 gives '0', and 3 to 10 count down from '9' to '2'.
    const int digit = r == 0 ? 1 : r == 1 ? 0 : 12 - r;
    return LastNum == static_cast<char>('0' + digit);
}

} // namespace account
