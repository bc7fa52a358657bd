// PictureDecoder: the render backend's side of loading a picture. The catalogue hands each new
// file-backed sprite to it when the sprite is first loaded — during the loading that already
// happens (the start-up preload, a scene's set-up) — so that decoding and uploading its pixels do
// not stall the first frame that draws it. Installed by the app for the window's renderer; the
// fallback does nothing and the backend decodes at first draw. (Sounds go the same way through
// AudioBackend::Prepare.)
#pragma once

#include "engine/render/Sprite.h"

namespace engine {

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    virtual void Decode(const SpriteRef& sprite) = 0;
    static PictureDecoder& Fallback();
};

} // namespace engine
