/*
 * Drives the game one frame at a time: Step updates the shared Time values before anything else
 * runs, so posted work, components, delayed calls and sequences in that frame read one clock.
 * Advance repeats Step, and Reset empties the state they work on but leaves the installed hooks in
 * place.
 */
#include "engine/core/Engine.h"

#include "engine/core/MainQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {
Engine::Hooks& hooks() {
    static Engine::Hooks h;
    return h;
}
} // namespace

void Engine::SetHooks(Hooks h) { hooks() = std::move(h); }

void Engine::Step(float deltaTime) {
    // Time::time is the start of this frame: the sum of the previous frames' lengths.
    if (Time::frameCount > 0) Time::time += Time::deltaTime;
    Time::deltaTime = deltaTime;
    ++Time::frameCount;

    MainQueue::Drain();
    if (hooks().pollInput) hooks().pollInput();
    World::Get().UpdateComponents();
    Scheduler::Tick();
    Sequences::Tick();
    Tweens::Tick(deltaTime);
    if (hooks().render) hooks().render();
    World::Get().EndFrame();
}

int Engine::Advance(double seconds, float frame) {
    int frames = 0;
    // Advance(1.0, 0.25f) runs four frames. `frame` must be above zero, or `done` never grows.
    for (double done = 0; done + Time::kEpsilon < seconds && !quit_; done += frame, ++frames) Step(frame);
    return frames;
}

void Engine::Reset() {
    World::Get().Clear();
    Sequences::Clear();
    Scheduler::Clear();
    Tweens::Clear();
    MainQueue::Clear();
    Time::deltaTime = 0;
    Time::time = 0;
    Time::frameCount = 0;
    quit_ = false;
}

} // namespace engine
