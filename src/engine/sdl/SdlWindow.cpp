/*
 * Opens a window with an SDL renderer, feeds its events to Input, and paints the engine's draw
 * list into it. Open sets everything up or returns null; Run then steps the engine and sleeps
 * between frames until a quit is requested, calling neither PumpEvents nor Draw itself. PumpEvents
 * and Draw share redraw_: window events set it, and Draw skips painting when it is clear and
 * nothing has changed since the last painted list. Pointer positions and the screen size are both
 * in output pixels, kept in step by updateScreenSize.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        spdlog::warn("[window] no video: {}", SDL_GetError());
        return nullptr;
    }
    // From here on an early return runs the destructor, which undoes the subsystem start and
    // whatever was created so far; that is why it checks for null.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        spdlog::warn("[window] cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    w->vsync_ = w->renderer_ != nullptr;
    // Falls back to software drawing when no accelerated renderer with vsync can be had; vsync_ is
    // then false.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        spdlog::warn("[window] no renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    spdlog::info("[window] {}x{} window, renderer '{}'{}", options.width, options.height, info.name, w->vsync_ ? " with vsync" : "");
    w->drawer_ = std::make_shared<SdlRenderer>(w->renderer_);
    // Has to happen before the first pointer event, which is scaled by pointScale_.
    w->updateScreenSize();
    Input::onTextInputWanted = [](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); };
    // SDL may start with text input already on, so it is switched off until the hook asks for it.
    SDL_StopTextInput();
    return w;
}

// Clears the hook first so Input no longer calls into SDL's text input. The drawer goes before the
// renderer it draws with but does not own, and the renderer before its window.
SdlWindow::~SdlWindow() {
    Input::onTextInputWanted = nullptr;
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::updateScreenSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    // Pixels per window unit on high-density displays: 1600 pixels across a 800-unit window give
    // 2, so a click at x = 100 is queued as 200. The width's ratio serves both axes.
    pointScale_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
    Screen::SetSize(pw, ph);
}

void SdlWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: Engine::RequestQuit(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
            // After these events the window's old picture may be gone or the wrong size, so the
            // next Draw must paint even if the list is the same.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                redraw_ = true;
            break;
        // Touches arrive as mouse events too (SDL's default), so the mouse is the primary pointer.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? Input::PointerEvent::Down : Input::PointerEvent::Up,
                                     {static_cast<float>(e.button.x) * pointScale_, static_cast<float>(e.button.y) * pointScale_}});
            break;
        case SDL_MOUSEMOTION:
            Input::QueuePointer({Input::PointerEvent::Move,
                                 {static_cast<float>(e.motion.x) * pointScale_, static_cast<float>(e.motion.y) * pointScale_}});
            break;
        case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
        // Key repeats are not filtered out, so holding Backspace queues it again and again.
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE) Input::QueueKey(Key::Backspace);
            else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) Input::QueueKey(Key::Enter);
            else if (e.key.keysym.sym == SDLK_ESCAPE) Input::QueueKey(Key::Escape);
            else if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                // SDL hands over ownership of the clipboard text, so it must be released with
                // SDL_free.
                if (char* text = SDL_GetClipboardText()) {
                    Input::QueueText(text);
                    SDL_free(text);
                }
            }
            break;
        default: break;
        }
    }
}

void SdlWindow::Draw() {
    DrawList list;
    BuildDrawList(list);
    // A run-time texture can get new pixels while the list still compares equal; comparing
    // versions as well catches that.
    auto versions = list.textureVersions();
    if (!redraw_ && list == shown_ && versions == shownVersions_) return;
    drawer_->Render(list);
    SDL_RenderPresent(renderer_);
    shown_ = std::move(list);
    shownVersions_ = std::move(versions);
    redraw_ = false;
}

int SdlWindow::Run(const std::function<int()>& targetFrameRate) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    FramePacer pacer;
    double last = seconds();
    while (!Engine::quitRequested()) {
        // Frame time runs from start to start, so it includes the sleep of the previous pass.
        const double start = seconds();
        // Long stalls (a dragged window) count as one short frame rather than a jump.
        const float dt = std::clamp(static_cast<float>(start - last), 0.0f, 0.1f);
        last = start;
        Engine::Step(dt);
        // Asked anew each frame, so a changed rate takes effect at once. A missing callback or a
        // rate of zero or less means the default.
        int fps = targetFrameRate ? targetFrameRate() : 0;
        if (fps <= 0) fps = kDefaultFrameRate;
        // Whatever the renderer claims about vsync (see FramePacer).
        const double left = pacer.SleepAfterFrame(start, seconds(), fps);
        // SDL_Delay takes whole milliseconds and the cast rounds down: 0.0125 s left sleeps 12 ms.
        // Less than one millisecond is not slept at all.
        if (left >= 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
    return 0;
}

} // namespace engine
