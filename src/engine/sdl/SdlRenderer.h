// SdlRenderer: executes a DrawList on an SDL_Renderer (a window's, or a software renderer over a
// surface for headless frames). Pictures are decoded with SDL2_image and cached per file; run-time
// textures are uploaded again when their version changes; text is rasterised by SdlText. Additive
// commands draw with SDL_BLENDMODE_ADD (software and GL renderers alike). Masked runs ("visible
// inside/outside mask") are clipped by the masks' coverage, worked out once while the masks stay
// unchanged (see SdlMask.cpp), so the window and the headless renderer give the same picture.
// Not thread-safe; one per renderer.
#pragma once

#include "engine/assets/Decoding.h"
#include "engine/render/DrawList.h"

#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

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
    // Decodes a picture file into the texture cache now instead of at its first draw.
    void Decode(const SpriteRef& sprite);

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
    void copyQuad(SDL_Texture* texture, const DrawVertex* quad, bool fromFile);
    SDL_Texture* prescaled(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
    // Where the frame's masks let masked runs show, for one output size and one set of masks.
    struct MaskCoverage {
        ~MaskCoverage();
        void release();
        bool valid = false;
        std::uint64_t key = 0;
        std::vector<SpriteRef> sprites;
        int width = 0, height = 0;
        std::vector<std::uint8_t> covered;       // per output pixel: 1 where covered
        std::array<std::vector<SDL_Rect>, 2> rects;  // inside, outside (renderers without custom blending)
        std::array<SDL_Texture*, 2> textures{};      // inside, outside (renderers with custom blending)
    };
    const MaskCoverage* coverageFor(const DrawList& list, int outW, int outH);
    void drawMaskedRun(const DrawList& list, std::size_t begin, std::size_t end);
    void drawMaskedOnLayer(const DrawList& list, std::size_t begin, std::size_t end, SDL_Texture* coverage, int outW,
                           int outH);
    void drawMaskedOnCpu(const DrawList& list, std::size_t begin, std::size_t end, const MaskCoverage& coverage,
                         bool inside, int outW, int outH);
    bool drawOffscreen(const SDL_Rect& box, std::vector<std::uint8_t>& pixels, const std::function<void()>& draw);
    static DrawCommand shifted(const DrawCommand& cmd, int dx, int dy);

    SDL_Renderer* renderer_;
    std::unique_ptr<SdlText> text_;
    std::map<std::string, Cached> files_;
    std::map<const Texture2D*, Cached> runtime_;
    // Software renderer: file pictures scaled once per drawn size (see prescaled).
    using ScaledKey = std::tuple<SDL_Texture*, int, int, int, int, int, int>;
    std::map<ScaledKey, Cached> scaled_;
    int scaledThisFrame_ = 0;
    static constexpr int kMaxScaledPerFrame = 32;
    static constexpr int kMaxScaledEdge = 1024;
    std::uint64_t frame_ = 0;
    bool software_ = false;  // SDL's software rasteriser: big triangles are cut up
    // Custom blend modes, where the renderer has them (GL ones; not the software one).
    bool customBlend_ = false;
    SDL_BlendMode multiply_{}, overPremultiplied_{}, addPremultiplied_{};
    MaskCoverage coverage_;
    SDL_Texture* layer_ = nullptr;  // off-screen layer of masked runs (custom blending)
    int layerW_ = 0, layerH_ = 0;
};

// The catalogue's decoder for a renderer that may go away first: does nothing once it has.
class RendererDecoder final : public PictureDecoder {
public:
    explicit RendererDecoder(std::weak_ptr<SdlRenderer> renderer) : renderer_(std::move(renderer)) {}
    void Decode(const SpriteRef& sprite) override {
        if (auto r = renderer_.lock()) r->Decode(sprite);
    }

private:
    std::weak_ptr<SdlRenderer> renderer_;
};

// Saves the renderer's current target to a PNG, written atomically. False with a log line on error.
bool SaveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& file);

} // namespace engine
