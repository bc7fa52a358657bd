// Texture2D: an image held in memory and written pixel by pixel (the board mask, downloaded
// pictures, generated placeholders).
//
// Row 0 is the bottom row, as in world space. Writes become visible to the renderer after Apply(),
// which bumps `version` so backends know to upload again. Pure data: no SDL here; backends keep
// their own GPU copy keyed by the texture's address and version.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color32, Color32) = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;

    // Out-of-range coordinates are ignored (set) or answer transparent black (get).
    void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }
    void SetPixel32(int x, int y, Color32 c);
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    Color32 GetPixel32(int x, int y) const;
    void Fill(Color32 c);
    // Bottom row first, width × height entries.
    const std::vector<Color32>& pixels() const { return pixels_; }

    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    int width_, height_;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 1;
};

} // namespace engine
