// World sprites: SpriteRenderer draws a sprite at its object's transform, simple or sliced to a
// size, alpha-blended or additive (glows: adds its light to what is under it). SpriteMask marks
// where "visible inside mask" renderers show and "visible outside mask" ones are hidden (the
// board's frame). The mask is the union of every enabled SpriteMask's picture where its alpha is at
// least 0.2; with no mask, inside-mask renderers show nowhere and outside-mask ones everywhere.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sorting.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
enum class SpriteBlendMode { Alpha, Additive };

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color{};
    int sortingLayer = kLayerDefault;
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};  // world units, used when sliced
    bool flipX = false, flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    SpriteBlendMode blendMode = SpriteBlendMode::Alpha;
};

class SpriteMask : public Component {
public:
    SpriteRef sprite;
};

} // namespace engine
