// The asset catalogue: manifest entries by key and label, keys unique per type, malformed entries
// skipped, and a missing sprite degrading to a placeholder with one log line.
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

using namespace engine;

namespace {

// The two bomb entries share a key but not a type, so both count. The ghost entry is well formed
// and is kept although its picture is missing, which leaves five of the eight and gives the next
// test a failure that appears only at loading.
const char* kManifest = R"({"version":1,"entries":[
{"key":"bomb","type":"Sprite","file":"Sprites/ele/bomb.png","labels":["lab_ele_sprite"],"ppu":128,"pivot":[0.5,0.25],"border":[1,2,3,4]},
{"key":"bomb","type":"AudioClip","file":"Sounds/bomb.wav","labels":["sound_1"]},
{"key":"win","type":"AudioClip","file":"Sounds/win.wav","labels":["sound_1"]},
{"key":"lv_local_1_20","type":"TextAsset","file":"Levels/lv_local_1_20.json"},
{"key":"ghost","type":"Sprite","file":"Sprites/none/ghost.png"},
{"key":"bad_ppu","type":"Sprite","file":"Sprites/ele/bomb.png","ppu":-1},
{"type":"Sprite","file":"Sprites/ele/bomb.png"},
{"key":"odd","type":"Model","file":"x"}
]})";

// Captures log lines for the duration of a test.
class LogCapture {
public:
    // Added beside the logger's existing sinks, so normal output goes on. out_ must stay declared
    // before sink_, because members are built in that order and the sink keeps a reference to the
    // stream.
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(out_)) { spdlog::default_logger()->sinks().push_back(sink_); }
    // The default logger outlives the test and shares ownership of the sink, so leaving it in the
    // list would make later log lines write to a destroyed stream.
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    std::size_t Count(const std::string& needle) const {
        const std::string text = out_.str();
        std::size_t n = 0;
        // The search resumes one character after a match starts, so this counts occurrences, not
        // lines.
        for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }

private:
    std::ostringstream out_;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

} // namespace

TEST(Catalogue, EntriesByKeyTypeAndLabel) {
    auto& cat = AssetCatalogue::Get();
    // Capturing starts before the load, since the skip messages are written during it.
    LogCapture log;
    ASSERT_TRUE(cat.LoadFromText(kManifest, "test"));
    EXPECT_EQ(cat.size(), 5u);  // bad_ppu, the keyless and the unknown type are skipped
    EXPECT_EQ(log.Count("skipped"), 3u);
    EXPECT_EQ(cat.KeysWithLabel("sound_1"), (std::vector<std::string>{"bomb", "win"}));

    const SpriteRef bomb = cat.LoadSprite("bomb");
    ASSERT_TRUE(bomb);
    EXPECT_FALSE(bomb->placeholder);
    EXPECT_GT(bomb->width, 0);
    EXPECT_FLOAT_EQ(bomb->ppu, 128);
    EXPECT_FLOAT_EQ(bomb->pivot.y, 0.25f);
    // The manifest gives the border as 1, 2, 3, 4, so the top is its fourth number.
    EXPECT_FLOAT_EQ(bomb->border.top, 4);
    EXPECT_EQ(cat.LoadSprite("bomb"), bomb);  // cached
    const AudioClipRef clip = cat.LoadAudioClip("bomb");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->file.filename(), "bomb.wav");
    const auto level = cat.LoadText("lv_local_1_20");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->front(), '{');
}

TEST(Catalogue, MissingAssetsDegradeAndLogOnce) {
    auto& cat = AssetCatalogue::Get();
    cat.LoadFromText(kManifest, "test");
    // Starting after the load keeps its skip messages out of the counts below.
    LogCapture log;
    // Three rounds ask for the same keys, so a count of one shows that the repeats logged nothing.
    for (int i = 0; i < 3; ++i) {
        const SpriteRef none = cat.LoadSprite("no_such_sprite");
        ASSERT_TRUE(none);
        EXPECT_TRUE(none->placeholder);
        EXPECT_TRUE(none->texture);
        EXPECT_TRUE(cat.LoadSprite("ghost")->placeholder);  // listed, but its file is missing
        EXPECT_EQ(cat.LoadAudioClip("no_such_clip"), nullptr);
        EXPECT_EQ(cat.LoadAudioClip("lv_local_1_20"), nullptr);  // a text, not a clip
    }
    EXPECT_EQ(log.Count("'no_such_sprite'"), 1u);
    EXPECT_EQ(log.Count("'ghost'"), 1u);
    EXPECT_EQ(log.Count("'no_such_clip'"), 1u);

    // A text that fails to parse also drops the five entries loaded before, so even bomb now
    // yields a placeholder.
    EXPECT_FALSE(cat.LoadFromText("{not json", "broken"));
    EXPECT_EQ(cat.size(), 0u);
    EXPECT_TRUE(cat.LoadSprite("bomb")->placeholder);
}

TEST(Catalogue, ShippedManifestServesTheOverlayArt) {
    auto& cat = AssetCatalogue::Get();
    ASSERT_TRUE(cat.Load());
    for (const char* key : {"ui_toast_bg", "ui_www_panel", "ui_loading_quan", "ui_www_quan", "ui_coin_gold",
                            "ui_coin_redpack", "bg_low_0", "bg_low_1"})
        EXPECT_FALSE(cat.LoadSprite(key)->placeholder) << key;
    EXPECT_TRUE(cat.LoadAudioClip("coin_reward"));
    cat.Clear();
}
