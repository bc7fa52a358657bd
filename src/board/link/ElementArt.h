// ElementArt: the pictures of board elements by their catalogue ResName. A service
// (engine/core/Services.h). PackagedElementArt draws the packaged sprites and, while placeholders
// are on, the catalogue's placeholder for a name without one — automation plays layouts whose art
// is not drawn yet. The fallback draws the packaged sprites only.
#pragma once

#include "engine/render/Sprite.h"

#include <string>

namespace board {

class ElementArt {
public:
    virtual ~ElementArt() = default;

    // Null when the name has no picture.
    virtual engine::SpriteRef EleSprite(const std::string& resName) = 0;
    virtual void SetPlaceholders(bool on) = 0;

    static ElementArt& Fallback();
};

class PackagedElementArt final : public ElementArt {
public:
    engine::SpriteRef EleSprite(const std::string& resName) override;
    void SetPlaceholders(bool on) override { placeholders_ = on; }

private:
    bool placeholders_ = false;
};

} // namespace board
