// Pictures and sounds are handed to their backends when the catalogue first loads them (during
// loading), not at their first draw or play.
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Decoding.h"
#include "engine/audio/Audio.h"
#include "engine/core/Services.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct RecordingDecoder final : PictureDecoder {
    std::vector<std::string> decoded;
    void Decode(const SpriteRef& sprite) override { decoded.push_back(sprite->key); }
};

struct RecordingAudio final : AudioBackend {
    // The log belongs to the test because the recorder itself is handed over to Audio in a
    // unique_ptr. The decoder needs no such pointer, as Emplace returns a reference to it.
    std::vector<std::string>* prepared;
    explicit RecordingAudio(std::vector<std::string>* p) : prepared(p) {}
    void PlayMusic(const AudioClip&, bool, float) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    void PlayEffect(const AudioClip&, float) override {}
    void StopEffects() override {}
    void Prepare(const AudioClip& clip) override { prepared->push_back(clip.key); }
};

} // namespace

TEST(DecodeAhead, TheCatalogueHandsEachNewAssetToItsBackendOnce) {
    Services::Reset();
    auto& decoder = Services::Emplace<PictureDecoder, RecordingDecoder>();
    std::vector<std::string> prepared;
    // Both recorders have to be in place before the first load, since an asset is handed over at
    // that moment and not again.
    Audio::SetBackend(std::make_unique<RecordingAudio>(&prepared));
    auto& catalogue = AssetCatalogue::Get();
    ASSERT_TRUE(catalogue.Load());

    catalogue.LoadSprite("bomb");
    catalogue.LoadSprite("bomb");
    catalogue.LoadSprite("no_such_sprite");  // a placeholder: nothing to decode
    EXPECT_EQ(decoder.decoded, std::vector<std::string>{"bomb"});
    // The same key as the sprite, yet it must still reach the audio backend: pictures and sounds
    // are tracked apart.
    catalogue.LoadAudioClip("bomb");
    catalogue.LoadAudioClip("bomb");
    catalogue.LoadAudioClip("no_such_clip");
    EXPECT_EQ(prepared, std::vector<std::string>{"bomb"});

    // Detaches the recorder, which points at the local prepared. Clearing the catalogue then lets
    // later tests see first loads again.
    Audio::SetBackend(nullptr);
    catalogue.Clear();
    Services::Reset();
}
