// The main loop: one frame at a time, on the main thread.
//
// Frame order: time advances → work posted from other threads → input → component updates →
// due delayed calls → step sequences → tweens → render → end-of-frame destruction and scene load.
// Backends plug their input and render steps in through Hooks; the headless driver calls Step with
// exactly 1/60 s.
#pragma once

#include <functional>

namespace engine {

class Engine {
public:
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    struct Hooks {
        std::function<void()> pollInput;
        std::function<void()> render;
    };
    static void SetHooks(Hooks hooks);

    static void Step(float deltaTime);
    // Runs frames until `seconds` of frame time have passed (whole frames of `frame`).
    static int Advance(double seconds, float frame = kHeadlessFrame);

    static void RequestQuit() { quit_ = true; }
    static bool quitRequested() { return quit_; }

    // Destroys every object, sequence, call and tween and rewinds time (process end and tests).
    static void Reset();

private:
    static inline bool quit_ = false;
};

} // namespace engine
