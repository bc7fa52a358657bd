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

CameraFit FitCamera(float orthographicSize, float centreY, float boardBottom, float boardTop, ScreenRoom room) {
    const float free = 1.0f - room.top - room.bottom;
    if (!(free > 0) || !(boardTop >= boardBottom) || !(orthographicSize > 0)) return {orthographicSize, centreY};
    // The room left between the bars is `free` of the view's height 2 × size.
    const float size = std::max(orthographicSize, (boardTop - boardBottom) / (2.0f * free));
    // Camera heights that keep the outline's top below the upper bar and its bottom above the
    // lower one; the size above makes the range non-empty, up to rounding.
    const float lowest = boardTop - size * (1.0f - 2.0f * room.top);
    const float highest = boardBottom + size * (1.0f - 2.0f * room.bottom);
    const float y = lowest <= highest ? std::clamp(centreY, lowest, highest) : (lowest + highest) * 0.5f;
    return {size, y};
}

bool IsHoleCode(const std::string* code) { return code && *code == "-1"; }
bool HasNullOnInitCode(const std::string* code) { return code && code->find('0') != std::string::npos; }

} // namespace board
