// UI graphics: Image (sprite, simple/sliced/filled), RawImage (a whole picture with a uv rect) and
// the Graphic base they share with Text (colour, whether it catches pointer presses). They are plain
// data; render/SceneDraw turns them into geometry and ui/UiSystem hit-tests them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color{};
    // Catches presses (and so hides them from buttons below and from the world).
    bool raycastTarget = true;
    RectTransform* rectTransform() const;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    SpriteRef sprite;  // none: a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Presses count only where the picture's alpha reaches this (0: the whole rectangle).
    float alphaHitTestMinimumThreshold = 0;
    // Sizes the rect to the sprite's pixels (at 100 canvas units per world unit).
    void SetNativeSize();
};

class RawImage : public Graphic {
public:
    SpriteRef texture;
    Rect uvRect{0, 0, 1, 1};  // 0..1 of the picture, origin bottom-left
};

} // namespace engine
