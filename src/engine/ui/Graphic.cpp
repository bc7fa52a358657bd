/*
 * Finds a graphic's rect on its own object and sizes images from their sprites.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Image::SetNativeSize() {
    if (!sprite) return;
    auto* rt = rectTransform();
    if (!rt) return;
    // At ppu 50 the scale is 2, so a sprite 64 pixels wide gives a width of 128.
    const float scale = 100.0f / sprite->ppu;
    rt->sizeDelta = {static_cast<float>(sprite->width) * scale, static_cast<float>(sprite->height) * scale};
}

} // namespace engine
