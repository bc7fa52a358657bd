// HeadlessRenderer: draws the current scene with SDL's software renderer into an off-screen surface
// of the Screen's size (created on first use, recreated when the size changes) and saves it as PNG.
// The same draw lists and SdlRenderer as the window, so both give the same picture.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class SdlRenderer;

class HeadlessRenderer {
public:
    HeadlessRenderer();
    ~HeadlessRenderer();
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // Renders one frame of the current scene; false (with a log line) when the surface cannot be made.
    bool RenderFrame();
    // RenderFrame, then the picture to a PNG (written atomically).
    bool Screenshot(const std::string& file);
    // The last frame's pixels (RGBA32), for tests; null before the first frame.
    SDL_Surface* surface() const { return surface_; }

private:
    bool ensure(int width, int height);
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

} // namespace engine
