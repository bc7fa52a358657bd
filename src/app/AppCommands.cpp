/*
 * Registers the commands a script drives the client with: the shell's view commands, the daily
 * ones, and those for sound, presses, screenshots and network waits. `press` and `net.wait`
 * advance the engine themselves in kHeadlessFrame steps, so the script gets its answer after those
 * frames have run. Arguments outside their range end in a CommandError before any input is queued
 * or any frame runs.
 */
#include "app/AppCommands.h"

#include "app/DailyCommands.h"
#include "engine/audio/Audio.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/http/HttpClient.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "shell/view/ViewCommands.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace app {

using engine::Automation;
using engine::CommandError;

namespace {

// Headless sound: silent, but it keeps what would have been heard for `audio`.
class RecordingAudio final : public engine::AudioBackend {
public:
    // Static, because SetBackend takes the backend over and the `audio` command keeps no pointer
    // to it. The figures last as long as the process; effectsPlayed only grows, so a script
    // compares two readings.
    static inline int effectsPlayed = 0;
    static inline float musicVolume = 0;
    static inline bool musicPlaying = false;
    void PlayMusic(const engine::AudioClip&, bool, float volume) override {
        musicPlaying = true;
        musicVolume = volume;
    }
    void StopMusic() override { musicPlaying = false; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void PlayEffect(const engine::AudioClip&, float volume) override {
        // An effect at volume 0 would not be heard, so it is not counted.
        if (volume > 0) ++effectsPlayed;
    }
    void StopEffects() override {}
};

} // namespace

void RegisterAppCommands(engine::HeadlessRenderer& renderer, bool recordSound) {
    shell::RegisterViewCommands();
    RegisterDailyCommands();
    // `audio` exists only together with the recorder, since two of its figures come from there;
    // the volume is read from the engine's music source instead.
    if (recordSound) {
        engine::Audio::SetBackend(std::make_unique<RecordingAudio>());
        Automation::Register("audio", [](const Automation::Json&) {
            return Automation::Json{{"musicPlaying", RecordingAudio::musicPlaying},
                                    {"musicVolume", engine::Audio::music().volume()},
                                    {"effectsPlayed", RecordingAudio::effectsPlayed}};
        });
    }
    Automation::Register("press", [](const Automation::Json& cmd) {
        const double sx = Automation::Number(cmd, "sx"), sy = Automation::Number(cmd, "sy");
        // NaN compares false with all four bounds and would slip through them, hence the isfinite
        // tests. The edges belong to the frame: sx 0 and 1080 pass, -1 and 1081 are refused.
        if (!std::isfinite(sx) || !std::isfinite(sy) || sx < 0 || sy < 0 || sx > engine::Screen::kReference.x ||
            sy > engine::Screen::kReference.y)
            throw CommandError("sx, sy must lie in the 1080 x 1920 reference frame");
        const engine::Vector2 p = engine::Screen::ReferenceToScreen({static_cast<float>(sx), static_cast<float>(sy)});
        // The press and the release get a frame of their own, so code that looks at the input once
        // a frame sees the pointer held in between. One command therefore moves the game on by two
        // frames.
        engine::Input::QueuePointer({engine::Input::PointerEvent::Down, p});
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        engine::Input::QueuePointer({engine::Input::PointerEvent::Up, p});
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        return Automation::Json::object();
    });
    Automation::Register("screenshot", [&renderer](const Automation::Json& cmd) {
        const std::string file = Automation::String(cmd, "file");
        if (file.empty()) throw CommandError("file must not be empty");
        if (!renderer.Screenshot(file)) throw CommandError("cannot write the screenshot '" + file + "'");
        return Automation::Json{{"width", engine::Screen::width()}, {"height", engine::Screen::height()}};
    });
    // Waits in real time for the network: frames run only to deliver answers, so a script can wait
    // for the server without the game's clock running on.
    Automation::Register("net.wait", [](const Automation::Json& cmd) {
        const double max = cmd.contains("max") ? Automation::Number(cmd, "max") : 10.0;
        // Written as a negation so that NaN, which fails both comparisons, is refused too. With 0
        // the deadline has passed at the first test: the loop does not run and `idle` is false.
        if (!(max >= 0 && max <= 120)) throw CommandError("max must be from 0 to 120 seconds");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(max);
        bool idle = false;
        while (std::chrono::steady_clock::now() < deadline) {
            // Waiting answers go first: a step delivers them, and their callbacks may send new
            // requests, so the in-flight count is read only on a pass that found the queue empty.
            if (engine::MainQueue::Pending() > 0) {
                engine::Engine::Step(engine::Engine::kHeadlessFrame);
                continue;
            }
            if (engine::HttpClient::InFlight() == 0) {
                idle = true;
                break;
            }
            // Nothing to deliver yet; the short sleep keeps the wait from taking a whole processor
            // core.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Running out of time is an answer, not an error: `idle` stays false and the script
        // decides what to do.
        return Automation::Json{{"idle", idle}, {"time", engine::Time::time}};
    });
}

} // namespace app
