/*
 * Looks up one pixel's alpha in a sprite's picture. The pixels come from the sprite's own texture
 * if it has one, otherwise from a cache of decoded files keyed by path.
 */
#include "engine/render/SpriteAlpha.h"

#include "engine/core/Services.h"
#include "engine/render/MemoryImage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace engine {
namespace {

// Decoded picture files by path; a file that did not decode is kept as null, so it is tried once.
std::map<std::string, std::shared_ptr<Texture2D>>& pictures() {
    // The map is never destroyed, so the reset hook's pointer stays valid; a reset empties it, and
    // files are then read again on demand.
    static auto* cache = [] {
        auto* c = new std::map<std::string, std::shared_ptr<Texture2D>>();
        Services::OnReset([c] { c->clear(); });
        return c;
    }();
    return *cache;
}

// The pointer is borrowed from the sprite or the cache, so it must not be kept across a reset.
const Texture2D* pictureOf(const Sprite& sprite) {
    if (sprite.texture) return sprite.texture.get();
    if (sprite.file.empty()) return nullptr;
    const std::string key = sprite.file.string();
    auto it = pictures().find(key);
    if (it == pictures().end()) {
        // A file that cannot be opened yields empty bytes; the decoder's null for them is cached
        // like any other result.
        std::ifstream in(sprite.file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        it = pictures().emplace(key, Services::Get<MemoryImageDecoder>().Decode(bytes, key)).first;
    }
    return it->second.get();
}

} // namespace

std::optional<float> SpriteAlphaAt(const Sprite& sprite, Vector2 uv) {
    const Texture2D* picture = pictureOf(sprite);
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return std::nullopt;
    // Clamping matters at the far edge: on a 64 pixel width, 0.5 gives column 32, but 1.0 gives
    // 64, which is brought back to 63.
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(picture->width())), 0, picture->width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(picture->height())), 0, picture->height() - 1);
    return static_cast<float>(picture->GetPixel32(x, y).a) / 255.0f;
}

} // namespace engine
