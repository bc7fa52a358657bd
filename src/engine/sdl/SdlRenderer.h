// SdlRenderer: executes a DrawList on an SDL_Renderer (a window's, or a software renderer over a
// surface for headless frames). Pictures are decoded with SDL2_image and cached per file; run-time
// textures are uploaded again when their version changes; text is rasterised by SdlText. Additive
// commands draw with SDL_BLENDMODE_ADD (software and GL renderers alike). Masked runs ("visible
// inside/outside mask") are drawn off-screen and clipped by the masks' alpha on the CPU, so the
// window and the headless renderer give the same picture. Not thread-safe; one per renderer.
#pragma once

#include "engine/render/DrawList.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

namespace engine {

class SdlText;

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);  // not owned
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears with the list's colour and draws it; the caller presents or reads back.
    void Render(const DrawList& list);
    SDL_Renderer* renderer() const { return renderer_; }
    // Drops textures that were not drawn in the last `frames` frames (text, run-time textures).
    void Trim(int frames = 120);

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        std::weak_ptr<Texture2D> source;  // run-time textures: dropped when the texture is gone
    };
    SDL_Texture* textureFor(const SpriteRef& sprite);
    SDL_Texture* textureForRuntime(const std::shared_ptr<Texture2D>& texture);
    void drawCommand(const DrawCommand& cmd);
    void drawGeometry(const DrawCommand& cmd, SDL_BlendMode mode);
    static bool isAlignedQuad(const DrawVertex* quad, const int* indices, int base);
    void copyQuad(SDL_Texture* texture, const DrawVertex* quad);
    void drawMaskedRun(const DrawList& list, std::size_t begin, std::size_t end);

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlText> text_;
    std::map<std::string, Cached> files_;
    std::map<const Texture2D*, Cached> runtime_;
    std::uint64_t frame_ = 0;
    bool software_ = false;  // SDL's software rasteriser: big triangles are cut up
};

// Saves the renderer's current target to a PNG, written atomically. False with a log line on error.
bool SaveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& file);

} // namespace engine
