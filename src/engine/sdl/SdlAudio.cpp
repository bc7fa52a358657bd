/*
 * Plays music and effects through SDL_mixer, loading each file at its first use and keeping it
 * until the backend is destroyed. OpenSdlAudio starts the audio subsystem, then the device, and
 * only then builds the backend, whose destructor undoes both. Play and prepare calls share the
 * same two caches, keyed by file path, so preparing a clip saves the load at its first play.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <string>

namespace engine {
namespace {

// MIX_MAX_VOLUME is 128, so 0.5 gives 64. The clamp matters below zero too: SDL_mixer takes a
// negative volume as a query and changes nothing.
int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

class SdlAudio final : public AudioBackend {
public:
    ~SdlAudio() override {
        // Playback stops before its data is freed, and the data is freed before the device closes.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [k, m] : music_)
            if (m) Mix_FreeMusic(m);
        for (auto& [k, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void PlayMusic(const AudioClip& clip, bool loop, float volume) override {
        Mix_Music* m = loadMusic(clip);
        if (!m) return;
        Mix_VolumeMusic(mixVolume(volume));
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) spdlog::warn("[audio] cannot play '{}': {}", clip.key, Mix_GetError());
    }
    void StopMusic() override { Mix_HaltMusic(); }
    void SetMusicVolume(float volume) override { Mix_VolumeMusic(mixVolume(volume)); }
    void PlayEffect(const AudioClip& clip, float volume) override {
        Mix_Chunk* c = loadChunk(clip);
        if (!c) return;
        const int channel = Mix_PlayChannel(-1, c, 0);
        // The volume belongs to the channel, which keeps the last effect's setting, so it is set
        // at every play. With all 16 channels busy there is no channel, and the effect is dropped.
        if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
    }
    void StopEffects() override { Mix_HaltChannel(-1); }
    // Short uncompressed clips are effects, decoded whole now rather than at their first play;
    // compressed ones are music, streamed: opening the stream is what can be done ahead.
    void Prepare(const AudioClip& clip) override {
        if (clip.file.extension() == ".wav") loadChunk(clip);
        else loadMusic(clip);
    }

private:
    Mix_Music* loadMusic(const AudioClip& clip) {
        const std::string file = clip.file.string();
        auto it = music_.find(file);
        if (it == music_.end()) {
            Mix_Music* m = Mix_LoadMUS(file.c_str());
            if (!m) spdlog::warn("[audio] cannot load '{}': {}", file, Mix_GetError());
            // A failed load is stored as null, so a bad file is tried and logged once.
            it = music_.emplace(file, m).first;
        }
        return it->second;
    }
    Mix_Chunk* loadChunk(const AudioClip& clip) {
        const std::string file = clip.file.string();
        auto it = chunks_.find(file);
        if (it == chunks_.end()) {
            Mix_Chunk* c = Mix_LoadWAV(file.c_str());
            if (!c) spdlog::warn("[audio] cannot load '{}': {}", file, Mix_GetError());
            it = chunks_.emplace(file, c).first;
        }
        return it->second;
    }
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

} // namespace

std::unique_ptr<AudioBackend> OpenSdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("[audio] no audio ({}); playing silently", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("[audio] no sound device ({}); playing silently", Mix_GetError());
        // No backend exists yet to undo the subsystem's start.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::make_unique<SdlAudio>();
}

} // namespace engine
