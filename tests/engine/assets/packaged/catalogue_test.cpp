// The asset catalogue manifest against the tree and against every name the game asks for:
// element sprites and their forecasts, frame pieces, sound clips, interface art, level blocks.
#include "asset_tree.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace assets_test;
namespace fs = std::filesystem;

namespace {

class Catalogue : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests may rely on a non-empty
    // map.
    void SetUp() override {
        entries = LoadCatalogue();
        ASSERT_FALSE(entries.empty()) << "assets/catalogue.json missing or unreadable";
    }
    // Builds the same "<type>:<key>" id as LoadCatalogue(). The pointer refers into `entries` and
    // stays valid while the map is left alone; null means there is no such entry.
    const CatalogueEntry* Find(const std::string& type, const std::string& key) const {
        auto it = entries.find(type + ":" + key);
        return it == entries.end() ? nullptr : &it->second;
    }
    std::map<std::string, CatalogueEntry> entries;
};

TEST_F(Catalogue, EveryEntryPointsAtAValidFile) {
    // The manifest is read a second time because LoadCatalogue() has already dropped repeated ids.
    // Ten listed entries with one repeat leave nine in the map, and the size comparison below
    // exposes it.
    auto manifest = ReadJson(AssetsDir() / "catalogue.json");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->value("version", 0), 1);
    EXPECT_EQ((*manifest)["entries"].size(), entries.size()) << "two entries share a type and key";
    for (const auto& [id, e] : entries) {
        SCOPED_TRACE(id);
        fs::path file = AssetsDir() / e.file;
        ASSERT_TRUE(fs::is_regular_file(file)) << e.file;
        if (e.type == "Sprite") {
            auto png = ProbePng(file);
            ASSERT_TRUE(png);
            EXPECT_EQ(png->colourType, 6) << "sprites are RGBA PNGs";
            // Must come before the reads below: `raw` is const here, and indexing a const json
            // object with an absent key is not allowed.
            ASSERT_TRUE(e.raw.contains("ppu") && e.raw.contains("pivot") && e.raw.contains("border"));
            EXPECT_GT(e.raw["ppu"].get<double>(), 0);
            for (double p : e.raw["pivot"].get<std::vector<double>>()) EXPECT_TRUE(p >= 0 && p <= 1);
            auto b = e.raw["border"].get<std::vector<int>>();
            ASSERT_EQ(b.size(), 4u);
            for (int v : b) EXPECT_GE(v, 0);
            // Numbers 0 and 2 cut into the width, 1 and 3 into the height. Strictly less leaves at
            // least one pixel between opposite borders for the part that stretches: a border of 1,
            // 2, 3, 4 needs a picture at least 5 wide and 7 high.
            EXPECT_LT(unsigned(b[0] + b[2]), png->width);
            EXPECT_LT(unsigned(b[1] + b[3]), png->height);
        } else if (e.type == "AudioClip") {
            // Empty for an Ogg file, so the check on the WAV fields is short-circuited and
            // IsOggVorbis() decides. Format 1 is PCM.
            auto wav = ProbeWav(file);
            EXPECT_TRUE((wav && wav->format == 1 && wav->bitsPerSample == 16) || IsOggVorbis(file))
                << "clips are 16-bit PCM WAV or Ogg Vorbis";
            EXPECT_TRUE(e.labels.count("sound_1"));
        } else if (e.type == "TextAsset") {
            EXPECT_TRUE(ReadJson(file)) << "level block does not parse";
            // A level's key must be its file name without extension: Levels/lv_local_1_20.json
            // goes with lv_local_1_20.
            EXPECT_EQ(fs::path(e.file).stem().string(), e.key);
        } else {
            ADD_FAILURE() << "unknown type " << e.type;
        }
    }
}

TEST_F(Catalogue, IndexesEverySpriteSoundAndLevelFileOfTheTree) {
    // A file the manifest does not name cannot be loaded: regenerate with
    // `python3 tools/assetgen/assetgen.py catalogue` after adding art, sounds or level blocks.
    std::set<std::string> indexed;
    // The previous test goes from manifest to files; this one goes from files to manifest,
    // comparing paths relative to the asset folder.
    for (const auto& [id, e] : entries) indexed.insert(e.file);
    auto check = [&](const std::string& sub, bool recurse, const std::set<std::string>& exts) {
        fs::path root = AssetsDir() / sub;
        // A folder that does not exist has nothing to index and passes.
        if (!fs::exists(root)) return;
        auto visit = [&](const fs::directory_entry& d) {
            // The extension is compared exactly, case included, so files of other kinds may lie
            // beside the assets.
            if (!d.is_regular_file() || !exts.count(d.path().extension().string())) return;
            // generic_string() uses forward slashes on every platform, as the manifest does;
            // native separators would fail to match on Windows.
            std::string rel = fs::relative(d.path(), AssetsDir()).generic_string();
            EXPECT_TRUE(indexed.count(rel)) << rel << " is not in assets/catalogue.json";
        };
        if (recurse)
            for (const auto& d : fs::recursive_directory_iterator(root)) visit(d);
        else
            for (const auto& d : fs::directory_iterator(root)) visit(d);
    };
    check("Sprites", true, {".png"});
    check("Sounds", false, {".wav", ".ogg"});
    check("Levels", false, {".json"});
}

TEST_F(Catalogue, ServesEveryElementSpriteAndEachBlockForecast) {
    auto rows = LoadElementCsv();
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
        if (r.resName.empty()) continue;
        std::vector<std::string> names = {r.resName};
        // A block called x must also have x_hv, x_e and x_j, and these go through the same label,
        // density and size checks. Rows with a special or obstacle tag need just their own sprite.
        if (IsBlockType(r.eleType))
            for (const char* s : {"_hv", "_e", "_j"}) names.push_back(r.resName + s);
        for (const auto& n : names) {
            SCOPED_TRACE(n);
            const auto* e = Find("Sprite", n);
            ASSERT_TRUE(e) << "no sprite for " << n;
            EXPECT_TRUE(e->labels.count("lab_ele_sprite")) << "element sprites are preloaded by label";
            EXPECT_EQ(e->raw["ppu"].get<int>(), 128) << "one density for every board sprite";
            auto png = ProbePng(AssetsDir() / e->file);
            ASSERT_TRUE(png);
            // Elements are drawn at 1 x 1.2 units, covers sliced at 1.26 x 1.32 units.
            if (r.eleType == "qp") {
                EXPECT_EQ(png->width, 162u);
                EXPECT_EQ(png->height, 169u);
            } else {
                EXPECT_EQ(png->width, 128u);
                EXPECT_EQ(png->height, 154u);
            }
        }
    }
}

TEST_F(Catalogue, ServesTheFourteenFramePiecesAsUnitSquares) {
    for (const char* n : {"back1_1", "back1_2", "back1_3", "back1_4", "back2_1", "back2_2", "back2_3", "back2_4",
                          "back2x_1", "back2x_2", "back3_1", "back3_2", "back3_3", "back3_4"}) {
        SCOPED_TRACE(n);
        const auto* e = Find("Sprite", n);
        ASSERT_TRUE(e);
        auto png = ProbePng(AssetsDir() / e->file);
        ASSERT_TRUE(png);
        int ppu = e->raw["ppu"].get<int>();
        // As many pixels as pixels per unit makes the piece exactly one unit wide, whatever
        // density it was drawn at.
        EXPECT_EQ(png->width, unsigned(ppu));
        EXPECT_EQ(png->height, unsigned(ppu));
        EXPECT_EQ(e->raw["pivot"], nlohmann::json::array({0.5, 0.5})) << "centred on the grid corner";
    }
}

TEST_F(Catalogue, ServesEverySoundClipUnderTheSoundLabel) {
    // Pins the length of the list, so a name dropped from it is noticed instead of silently going
    // unchecked.
    EXPECT_EQ(SoundClips().size(), 23u);
    for (const auto& n : SoundClips()) {
        SCOPED_TRACE(n);
        const auto* e = Find("AudioClip", n);
        ASSERT_TRUE(e) << "no clip " << n;
        EXPECT_TRUE(e->labels.count("sound_1"));
        // Length and channel count are checked for WAV files only; an Ogg file just has to be
        // recognised, as no duration is read from it.
        if (auto wav = ProbeWav(AssetsDir() / e->file)) {
            EXPECT_EQ(wav->channels, 1);
            if (n == "bgm") {
                EXPECT_GE(wav->seconds, 10.0);
            } else {
                EXPECT_GT(wav->seconds, 0.03);
                EXPECT_LE(wav->seconds, 3.0) << "effect clips stay short";
            }
        } else {
            EXPECT_TRUE(IsOggVorbis(AssetsDir() / e->file));
        }
    }
}

TEST_F(Catalogue, ServesOverlayAndBackgroundArt) {
    // This loop does not stop at a missing name, so one run reports all of them. The next one
    // asserts, because it goes on to use the entry.
    for (const char* n : {"ui_toast_bg", "ui_loading_quan", "ui_www_quan", "ui_www_panel", "ui_coin_gold",
                          "ui_coin_redpack", "bg_low_0", "bg_low_1"})
        EXPECT_TRUE(Find("Sprite", n)) << n;
    for (const char* n : {"bg_low_0", "bg_low_1"}) {
        const auto* e = Find("Sprite", n);
        ASSERT_TRUE(e);
        auto png = ProbePng(AssetsDir() / e->file);
        ASSERT_TRUE(png);
        EXPECT_EQ(png->width, 1080u);
        EXPECT_EQ(png->height, 1920u);
    }
    const auto* toast = Find("Sprite", "ui_toast_bg");
    ASSERT_TRUE(toast);
    EXPECT_GT(toast->raw["border"][0].get<int>(), 0) << "the toast panel stretches as a 9-slice";
}

TEST(AssetTree, StaysSmall) {
    std::uintmax_t total = 0;
    for (const char* sub : {"Sprites", "Sounds", "Prefab/eff", "Prefab/ele"}) {
        fs::path root = AssetsDir() / sub;
        // A missing folder adds nothing to the total.
        if (!fs::exists(root)) continue;
        for (const auto& d : fs::recursive_directory_iterator(root))
            if (d.is_regular_file()) total += d.file_size();
    }
    // The limit is 20 x 1024 x 1024 = 20971520 bytes, counted over the four folders above
    // together.
    EXPECT_LT(total, 20u * 1024 * 1024);
}

} // namespace
