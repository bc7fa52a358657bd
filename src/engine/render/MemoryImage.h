// Pictures that arrive as bytes rather than as packaged files (downloaded avatars): decoded into a
// run-time Texture2D by the backend the app installs (SDL_image, engine/sdl/SdlImageDecoder.h), and
// cut to the game's round avatar frames. The bytes come from outside: the decoder refuses anything
// but PNG and JPEG, and pictures above the limits below, before decoding a pixel.
// Main thread only. Not installed, the fallback decodes nothing (and says so once).
#pragma once

#include "engine/render/Texture2D.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace engine {

class MemoryImageDecoder {
public:
    static constexpr int kMaxSide = 1024;              // pixels, either side
    static constexpr std::size_t kMaxBytes = 4u << 20; // encoded size

    virtual ~MemoryImageDecoder() = default;
    // PNG or JPEG bytes as a texture in RGBA, row 0 the bottom row (Apply() done). Null, with one
    // warning naming `what` (the picture's address, say), for anything else: unknown or truncated
    // bytes, a picture over the limits.
    virtual std::shared_ptr<Texture2D> Decode(std::string_view bytes, std::string_view what) = 0;

    static MemoryImageDecoder& Fallback();
};

// The picture fitted to a round avatar frame: its centred square, scaled down (area average) to at
// most `maxSide` pixels, transparent outside the inscribed circle with a one-pixel soft edge.
std::shared_ptr<Texture2D> RoundCut(const Texture2D& picture, int maxSide);

} // namespace engine
