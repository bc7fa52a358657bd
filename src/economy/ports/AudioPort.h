// Sound output for the controller's music and effects. Sources are named handles the player hands
// out. The fallback is the in-process player over the engine's audio sources, EngineAudioPlayer
// (LocalLinks.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace economy {

using AudioSourceId = std::uint32_t;  // 0 = none

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual AudioSourceId CreateSource(const std::string& name, bool loop, float volume) = 0;
    virtual bool SourceExists(AudioSourceId source) const = 0;
    virtual void SetVolume(AudioSourceId source, float volume) = 0;
    // Loads a clip by asset name; `done(true)` once it can be played (may run later, on the main loop).
    virtual void LoadClip(const std::string& clip, std::function<void(bool loaded)> done) = 0;
    // Plays a loaded clip on the source (replacing what it played).
    virtual void Play(AudioSourceId source, const std::string& clip, bool loop) = 0;
    // Stops what the source plays.
    virtual void Stop(AudioSourceId /*source*/) {}

    static AudioPlayer& Fallback();
};

} // namespace economy
