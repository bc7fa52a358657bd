// Sprite: a picture with the metadata that places it: pixels per world unit, pivot and 9-slice
// borders. Its pixels come either from an image file (loaded and cached by the backend) or from a
// run-time Texture2D. Sprites are shared, immutable once made (SpriteRef).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Borders in pixels, in the catalogue's order: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
    std::string key;
    std::filesystem::path file;          // image file; empty when `texture` holds the pixels
    std::shared_ptr<Texture2D> texture;  // run-time pixels
    int width = 0, height = 0;           // pixels
    float ppu = 100;                     // pixels per world unit
    Vector2 pivot{0.5f, 0.5f};           // 0..1 of the picture, from its bottom-left corner
    SpriteBorder border;
    bool placeholder = false;            // stands in for a missing asset

    // Size in world units.
    Vector2 worldSize() const { return {width / ppu, height / ppu}; }

    // A sprite over a run-time texture.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<Texture2D> texture, float ppu = 100,
                                                Vector2 pivot = {0.5f, 0.5f}, std::string key = {});
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace engine
