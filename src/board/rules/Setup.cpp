#include "board/rules/Setup.h"

#include <algorithm>

namespace board {

int RandElementCode(const std::vector<int>& randCodes, const std::vector<int>& randCodesWeight,
                    const std::function<int(int)>& uniformBelow) {
    if (randCodes.empty()) return 0;
    long long total = 0;
    for (const int w : randCodesWeight) total += w;
    const int r = total > 0 ? uniformBelow(static_cast<int>(std::min<long long>(total, 0x7fffffff))) : 0;
    std::size_t chosen = 0;
    long long running = 0;
    for (std::size_t i = 0; i < randCodesWeight.size(); ++i) {
        running += randCodesWeight[i];
        if (r < running) {
            chosen = i;
            break;
        }
    }
    // A weight list longer than the code list names no code beyond the last one.
    return chosen < randCodes.size() ? randCodes[chosen] : randCodes.front();
}

float AdaptiveCameraSize(float aspect) {
    if (aspect >= 0.5625f) return 8.5f;
    return ((aspect - 0.45454544f) / -0.10795456f + 1.0f) * 1.8999996f + 8.5f;
}

bool IsHoleCode(const std::string* code) { return code && *code == "-1"; }
bool HasNullOnInitCode(const std::string* code) { return code && code->find('0') != std::string::npos; }

} // namespace board
