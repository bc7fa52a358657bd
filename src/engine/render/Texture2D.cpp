/*
 * Turns float colours into bytes and keeps them in one array sized at construction; none of the
 * writes here touch the version, so a batch ends with Apply().
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

Color32 Color32::From(Color c) {
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 128, where truncation would
    // give 127.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Texture2D::Texture2D(int width, int height, Color32 fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture2D::Fill(Color32 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

} // namespace engine
