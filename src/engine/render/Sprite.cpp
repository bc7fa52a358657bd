/*
 * Builds a sprite over a run-time texture, leaving its file path and border empty.
 */
#include "engine/render/Sprite.h"

namespace engine {

SpriteRef Sprite::Create(std::shared_ptr<Texture2D> texture, float ppu, Vector2 pivot, std::string key) {
    auto s = std::make_shared<Sprite>();
    s->key = std::move(key);
    s->width = texture ? texture->width() : 0;
    s->height = texture ? texture->height() : 0;
    // Moved only after the size was read, since the move empties the parameter.
    s->texture = std::move(texture);
    // worldSize() divides by this, so zero and negative values become 100.
    s->ppu = ppu > 0 ? ppu : 100;
    s->pivot = pivot;
    return s;
}

} // namespace engine
