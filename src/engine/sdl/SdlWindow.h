// SdlWindow: the desktop window. Opens a resizable window and a renderer (accelerated with vsync,
// else software), turns SDL events into Input (mouse and touch as the primary pointer, text, keys,
// Ctrl+V pasting the clipboard), keeps Screen in step with the drawable size, draws every frame and
// runs the main loop until the window closes or the game quits, sleeping by the measured frame time
// to keep the game's target frame rate (with or without vsync). Main thread only.
#pragma once

#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    int width = 540, height = 960;
    std::string title = "Popgrove";
};

class SdlWindow {
public:
    // Null (with a log line) when no window can be opened.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
    ~SdlWindow();

    // Reads pending SDL events into Input (call from the frame's input step).
    void PumpEvents();
    // Draws the scene and presents it; a frame identical to the one on screen is not drawn again
    // (an idle screen then costs the scene walk only).
    void Draw();
    // Runs frames (real time) until quit; returns 0. Frames are paced to
    // `targetFrameRate()` per second, read every frame (the game sets it during start-up); an unset
    // source or a value of 0 or less means kDefaultFrameRate.
    int Run(const std::function<int()>& targetFrameRate = {});
    static constexpr int kDefaultFrameRate = 60;
    // Decodes pictures into this window's renderer when the catalogue loads them.
    std::shared_ptr<PictureDecoder> MakePictureDecoder() const { return std::make_shared<RendererDecoder>(drawer_); }

private:
    SdlWindow() = default;
    void updateScreenSize();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<SdlRenderer> drawer_;
    bool vsync_ = false;
    DrawList shown_;                         // what is on screen
    std::vector<std::uint64_t> shownVersions_;
    bool redraw_ = true;                     // the window system lost or resized what was shown
    float pointScale_ = 1;  // drawable pixels per window coordinate (high-DPI screens)
};

} // namespace engine
