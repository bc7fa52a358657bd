// World sprites: SpriteRenderer draws a sprite at its object's transform, simple or sliced to a
// size; SpriteMask marks where "visible inside mask" renderers show (the board's frame). The mask
// is the union of every enabled SpriteMask's picture where its alpha is at least 0.2.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sorting.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };
enum class SpriteMaskInteraction { None, VisibleInsideMask };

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
};

class SpriteMask : public Component {
public:
    SpriteRef sprite;
};

} // namespace engine
