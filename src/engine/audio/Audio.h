// Audio: one looping music source and one effects source, as the game uses them, over a backend
// (SDL2_mixer in engine/sdl, or the silent one). With no backend, or no sound device, every call is
// accepted and nothing is heard. Volumes are 0..1. Clips come from the asset catalogue by key.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string key;
    std::filesystem::path file;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PlayEffect(const AudioClip& clip, float volume) = 0;
    virtual void StopEffects() = 0;
    // Decodes a clip ahead of its first play; called by the catalogue when it first loads the clip.
    virtual void Prepare(const AudioClip&) {}
};

// A source in the platform's sense: a clip, a volume, mute, and play/stop.
class AudioSource {
public:
    enum class Kind { Music, Effects };
    explicit AudioSource(Kind kind) : kind_(kind) {}

    AudioClipRef clip;
    bool loop = false;
    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    // Music: starts `clip` (looping if `loop`), replacing what played. Effects: plays `clip` once.
    void Play();
    void Stop();
    // Effects alongside whatever plays.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    bool isPlaying() const { return playing_; }

private:
    Kind kind_;
    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;
};

class Audio {
public:
    static AudioSource& music();
    static AudioSource& effects();
    // Takes the backend (null: silent). Stops what the old one played.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // A clip by catalogue key, played once on the effects source; unknown keys log once.
    static void PlayEffect(const std::string& key);
};

} // namespace engine
