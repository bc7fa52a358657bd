// The opacity of a sprite's picture at a point, for hit tests that ignore a picture's transparent
// parts. Run-time textures are read directly; a picture file is read once and decoded through the
// installed picture decoder (render/MemoryImage.h), then kept for the process (caches clear with
// Services::Reset). Main thread only.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <optional>

namespace engine {

// Alpha 0..1 at `uv` (0..1 of the picture, origin bottom-left, clamped to its edges); nullopt when
// the pixels cannot be had (no picture, a file that does not decode), so the caller falls back to
// the whole rectangle.
std::optional<float> SpriteAlphaAt(const Sprite& sprite, Vector2 uv);

} // namespace engine
