/*
 * Keeps three layers that depend on each other, a surface, a software SDL_Renderer drawing into it
 * and an SdlRenderer on top, and rebuilds them together when the requested size differs from the
 * surface's.
 */
#include "engine/headless/HeadlessRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlRenderer.h"

#include <spdlog/spdlog.h>

namespace engine {

HeadlessRenderer::HeadlessRenderer() = default;

HeadlessRenderer::~HeadlessRenderer() {
    // Each layer goes before the one it uses: the drawer holds renderer_, and renderer_ draws into
    // surface_.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessRenderer::ensure(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Nulled so that a failed surface also ends in the error branch below and the destructor finds
    // no stale renderer.
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        spdlog::error("[render] no software renderer for a {}x{} frame: {}", width, height, SDL_GetError());
        return false;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
    return true;
}

bool HeadlessRenderer::RenderFrame() {
    if (!ensure(Screen::width(), Screen::height())) return false;
    DrawList list;
    BuildDrawList(list);
    drawer_->Render(list);
    SDL_RenderPresent(renderer_);
    return true;
}

bool HeadlessRenderer::Screenshot(const std::string& file) {
    return RenderFrame() && SaveRendererPng(renderer_, surface_->w, surface_->h, file);
}

} // namespace engine
