/*
 * Keeps volume, mute and playing state in two sources and forwards what should be heard to one
 * shared backend slot. The slot starts with a silent backend and is never left null, so callers
 * use it unchecked. Music volume can change during play; an effect takes its volume when it
 * starts.
 */
#include "engine/audio/Audio.h"

#include "engine/assets/AssetCatalogue.h"

#include <algorithm>

namespace engine {
namespace {

class SilentBackend final : public AudioBackend {
public:
    void PlayMusic(const AudioClip&, bool, float) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    void PlayEffect(const AudioClip&, float) override {}
    void StopEffects() override {}
};

std::unique_ptr<AudioBackend>& backendSlot() {
    static std::unique_ptr<AudioBackend> slot = std::make_unique<SilentBackend>();
    return slot;
}

} // namespace

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    // Mute sends 0 but leaves volume_ alone, so unmuting brings back the level last set.
    if (kind_ == Kind::Music) Audio::backend().SetMusicVolume(mute_ ? 0 : volume_);
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (kind_ == Kind::Music) Audio::backend().SetMusicVolume(mute_ ? 0 : volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    if (kind_ == Kind::Music) {
        Audio::backend().PlayMusic(*clip, loop, mute_ ? 0 : volume_);
        // Muted music still starts, at volume 0, so unmuting makes it audible midway; a muted
        // effect is dropped instead. Only music sets playing_.
        playing_ = true;
    } else if (!mute_) {
        Audio::backend().PlayEffect(*clip, volume_);
    }
}

void AudioSource::Stop() {
    if (kind_ == Kind::Music) Audio::backend().StopMusic();
    else Audio::backend().StopEffects();
    playing_ = false;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    // The product is clamped too: volume 0.5 with scale 3 gives 1.5 and plays at 1.
    if (oneShot && !mute_) Audio::backend().PlayEffect(*oneShot, std::clamp(volume_ * volumeScale, 0.0f, 1.0f));
}

AudioSource& Audio::music() {
    static AudioSource source(AudioSource::Kind::Music);
    return source;
}

AudioSource& Audio::effects() {
    static AudioSource source(AudioSource::Kind::Effects);
    return source;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend must fall silent first, because the assignment below destroys it.
    backendSlot()->StopMusic();
    backendSlot()->StopEffects();
    backendSlot() = backend ? std::move(backend) : std::make_unique<SilentBackend>();
}

AudioBackend& Audio::backend() { return *backendSlot(); }

void Audio::PlayEffect(const std::string& key) {
    if (auto clip = AssetCatalogue::Get().LoadAudioClip(key)) effects().PlayOneShot(clip);
}

} // namespace engine
