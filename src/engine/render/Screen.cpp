#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    safeArea_ = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

float Screen::canvasScale() {
    return std::min(static_cast<float>(width_) / kReference.x, static_cast<float>(height_) / kReference.y);
}

Vector2 Screen::ReferenceToScreen(Vector2 reference) {
    // The reference frame is centred on the screen when the aspect ratios differ.
    const float k = canvasScale();
    const float offX = (static_cast<float>(width_) - kReference.x * k) * 0.5f;
    const float offY = (static_cast<float>(height_) - kReference.y * k) * 0.5f;
    return {offX + reference.x * k, offY + reference.y * k};
}

} // namespace engine
