/*
 * Decodes PNG or JPEG bytes into a Texture2D, refusing bad input with a log line and a null
 * result. The format comes from the leading bytes, not from a name, and the size from a small
 * header parser for each format. Only a size within the limits reaches SDL_image, so a tiny file
 * that claims a huge picture costs no pixel memory. The decoded surface is then converted to RGBA
 * and copied bottom row first.
 */
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace engine {
namespace {

enum class Format { Png, Jpeg };

unsigned be16(const unsigned char* p) { return (unsigned{p[0]} << 8) | p[1]; }
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Width and height as the header states them; none when the header is cut short or malformed.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(std::string_view b) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    // The 8-byte signature and the chunk's 4-byte length put the type at 12, the width at 16 and
    // the height at 20, so 24 bytes are enough.
    if (b.size() < 24 || std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
    return std::pair{be32(p + 16), be32(p + 20)};
}

// Walks the segments from marker to marker until a frame header gives the size. Expects the start
// marker to have been checked, as formatOf does.
std::optional<std::pair<std::uint32_t, std::uint32_t>> jpegSize(std::string_view b) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    std::size_t at = 2; // after SOI
    while (at + 4 <= b.size()) {
        if (p[at] != 0xFF) return std::nullopt;
        const unsigned char marker = p[at + 1];
        if (marker == 0xFF) { // a fill byte
            ++at;
            continue;
        }
        // These markers stand alone: no length follows them, so only their two bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // image data before any frame header
        const unsigned length = be16(p + at + 2);
        // C4, C8 and CC lie inside the frame range but are not frame headers: C4 and CC carry
        // coding tables, and C8 is reserved.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size() || length < 7) return std::nullopt;
            // A frame header stores the height before the width, hence the swapped offsets.
            return std::pair{std::uint32_t{be16(p + at + 7)}, std::uint32_t{be16(p + at + 5)}};
        }
        // The length counts its own two bytes but not the marker's: a length of 16 puts the next
        // marker 18 bytes on. Even a length of 0 moves forward, so the walk ends.
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<Format> formatOf(std::string_view b) {
    if (b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return Format::Png;
    if (b.size() >= 3 && std::memcmp(b.data(), "\xff\xd8\xff", 3) == 0) return Format::Jpeg;
    return std::nullopt;
}

class SdlImageDecoder final : public MemoryImageDecoder {
public:
    std::shared_ptr<Texture2D> Decode(std::string_view bytes, std::string_view what) override {
        auto refuse = [&](const std::string& why) -> std::shared_ptr<Texture2D> {
            spdlog::warn("[engine] picture {} is not shown: {}", what, why);
            return nullptr;
        };
        if (bytes.empty()) return refuse("no bytes");
        if (bytes.size() > kMaxBytes) return refuse(std::to_string(bytes.size()) + " bytes is over the limit");
        const auto format = formatOf(bytes);
        if (!format) return refuse("neither PNG nor JPEG");
        const auto size = *format == Format::Png ? pngSize(bytes) : jpegSize(bytes);
        if (!size) return refuse("its header is cut short or malformed");
        const auto [w, h] = *size;
        if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
            return refuse(std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." + std::to_string(kMaxSide));

        // The stream reads the caller's bytes in place; the 1 passed to the loader makes it close
        // the stream, even on failure.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, *format == Format::Png ? "PNG" : "JPG") : nullptr;
        if (!loaded) return refuse(std::string("it does not decode (") + IMG_GetError() + ")");
        // RGBA32 means the byte order r, g, b, a on any machine, which the copy below relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return refuse(std::string("it does not convert (") + SDL_GetError() + ")");
        // The header is checked again against what was decoded.
        if (rgba->w != static_cast<int>(w) || rgba->h != static_cast<int>(h)) {
            SDL_FreeSurface(rgba);
            return refuse("its decoded size differs from its header");
        }
        auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h);
        SDL_LockSurface(rgba);
        for (int row = 0; row < rgba->h; ++row) {
            // Rows are found through the pitch, since a surface may pad them beyond four bytes per
            // pixel.
            const auto* src =
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
            const int y = rgba->h - 1 - row; // the surface's first row is the top one
            for (int x = 0; x < rgba->w; ++x, src += 4) texture->SetPixel32(x, y, {src[0], src[1], src[2], src[3]});
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        texture->Apply();
        return texture;
    }
};

} // namespace

std::shared_ptr<MemoryImageDecoder> MakeSdlImageDecoder() { return std::make_shared<SdlImageDecoder>(); }

} // namespace engine
