/*
 * Maps asset keys to files through a JSON manifest and loads sprites, audio clips and texts by
 * key. Entries sit in a vector in manifest order, with an index by type and key beside it. The
 * loaders read the manifest on first use, look up the entry, resolve its file and warn once per
 * key on failure. Sprites and clips are cached, failures included, until Clear or a new load;
 * texts are read again on each call.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/assets/Decoding.h"
#include "engine/core/Services.h"

#include "engine/assets/Resources.h"
#include "engine/util/Json.h"

#include <spdlog/spdlog.h>

#include <array>
#include <fstream>

namespace engine {
namespace {

std::optional<AssetType> typeFromName(std::string_view name) {
    if (name == "Sprite") return AssetType::Sprite;
    if (name == "AudioClip") return AssetType::AudioClip;
    if (name == "TextAsset") return AssetType::TextAsset;
    return std::nullopt;
}

// Fills `e` field by field, so after a false return it is partly written and must be dropped;
// `why` then holds the reason for the log. The returns use the comma operator: the reason is
// assigned first, then false is returned. Key and file are required, while a missing type means
// Sprite.
bool readEntry(const Json& j, CatalogueEntry& e, std::string& why) {
    if (!j.is_object()) return why = "not an object", false;
    if (!j.contains("key") || !j["key"].is_string() || j["key"].get<std::string>().empty()) return why = "no key", false;
    e.key = j["key"].get<std::string>();
    if (!j.contains("file") || !j["file"].is_string()) return why = "no file", false;
    e.file = j["file"].get<std::string>();
    const auto type = typeFromName(j.value("type", std::string("Sprite")));
    if (!type) return why = "unknown type", false;
    e.type = *type;
    if (j.contains("labels")) {
        if (!j["labels"].is_array()) return why = "labels is not a list", false;
        // Labels that are not strings are passed over without rejecting the entry.
        for (const auto& l : j["labels"])
            if (l.is_string()) e.labels.push_back(l.get<std::string>());
    }
    if (j.contains("ppu")) {
        // Zero is refused as well as negatives, since a pixels-per-unit value serves as a divisor.
        if (!j["ppu"].is_number() || j["ppu"].get<double>() <= 0) return why = "ppu must be a positive number", false;
        e.ppu = j["ppu"].get<float>();
    }
    if (j.contains("pivot")) {
        const auto& p = j["pivot"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return why = "pivot must be [x, y]", false;
        e.pivot = {p[0].get<float>(), p[1].get<float>()};
    }
    if (j.contains("border")) {
        const auto& b = j["border"];
        if (!b.is_array() || b.size() != 4) return why = "border must be [left, bottom, right, top]", false;
        for (const auto& v : b)
            if (!v.is_number() || v.get<double>() < 0) return why = "border values must be numbers >= 0", false;
        e.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    return true;
}

} // namespace

// Reads just the first 24 bytes: the 8-byte signature, the first chunk's length and its IHDR type,
// then width at offset 16 and height at 20. A shorter file or another format gives nullopt, and
// the pixel data is not checked.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> sig{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig.begin(), sig.end(), h.begin()) || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R')
        return std::nullopt;
    // PNG stores numbers with the high byte first: 00 00 02 80 is 2 x 256 + 128 = 640. A set top
    // bit comes out negative and is refused by the range check below.
    auto be32 = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    const int w = be32(16), hgt = be32(20);
    // Each side may be 1 to 16384 pixels.
    if (w <= 0 || hgt <= 0 || w > 16384 || hgt > 16384) return std::nullopt;
    return std::pair{w, hgt};
}

AssetCatalogue& AssetCatalogue::Get() {
    static AssetCatalogue catalogue;
    return catalogue;
}

bool AssetCatalogue::Load(std::string_view manifest) {
    loaded_ = true;
    const auto text = Resources::LoadText(manifest);
    if (!text) {
        spdlog::error("[assets] no asset catalogue '{}' under the resource roots", manifest);
        Clear();
        // Clear() has just reset the flag. Setting it again stops EnsureLoaded from looking for
        // the missing manifest, and logging the error, on each asset request.
        loaded_ = true;
        return false;
    }
    return LoadFromText(*text, manifest);
}

void AssetCatalogue::EnsureLoaded() {
    if (!loaded_) Load();
}

// Replaces whatever was loaded before, even when the new text turns out to be invalid. True means
// the document had the right shape; single bad entries are skipped with a warning, so the
// catalogue may still be empty.
bool AssetCatalogue::LoadFromText(std::string_view json, std::string_view origin) {
    Clear();
    loaded_ = true;
    const Json doc = ParseJson(json);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
        spdlog::error("[assets] catalogue '{}' is not a manifest ({{\"version\":1,\"entries\":[…]}})", origin);
        return false;
    }
    // Counts skipped entries too, so the number in a warning is the position in the manifest, from
    // 0.
    std::size_t i = 0;
    for (const auto& j : doc["entries"]) {
        CatalogueEntry e;
        std::string why;
        if (!readEntry(j, e, why)) {
            spdlog::warn("[assets] catalogue '{}' entry {} skipped: {}", origin, i, why);
        } else if (index_.count({e.type, e.key})) {
            spdlog::warn("[assets] catalogue '{}' lists '{}' twice; the first wins", origin, e.key);
        } else {
            // The size before the push is the index the entry is about to get, so this line must
            // come before the push_back. The index includes the type, so one key may name both a
            // sprite and a clip.
            index_.emplace(std::pair{e.type, e.key}, entries_.size());
            entries_.push_back(std::move(e));
        }
        ++i;
    }
    return true;
}

// Also forgets the cached assets and past warnings, so the next load looks at the files afresh.
// Sprites and clips already handed out live on through their shared pointers.
void AssetCatalogue::Clear() {
    loaded_ = false;
    entries_.clear();
    index_.clear();
    sprites_.clear();
    clips_.clear();
    warned_.clear();
}

// The pointer leads into entries_, so it is valid only until the next load or Clear().
const CatalogueEntry* AssetCatalogue::Find(std::string_view key, AssetType type) const {
    auto it = index_.find(std::pair{type, std::string(key)});
    return it == index_.end() ? nullptr : &entries_[it->second];
}

// Ignores the type and scans in manifest order, so a key used for two types gives the entry listed
// first.
const CatalogueEntry* AssetCatalogue::Find(std::string_view key) const {
    for (const auto& e : entries_)
        if (e.key == key) return &e;
    return nullptr;
}

// Keeps manifest order. The break adds an entry once even if it repeats the label; a key listed
// under two types can still appear twice.
std::vector<std::string> AssetCatalogue::KeysWithLabel(std::string_view label) const {
    std::vector<std::string> keys;
    for (const auto& e : entries_)
        for (const auto& l : e.labels)
            if (l == label) {
                keys.push_back(e.key);
                break;
            }
    return keys;
}

// Remembers the key alone, not the message or the type: once "coin" has warned as a sprite, a
// missing clip "coin" stays silent. Returns whether it logged.
bool AssetCatalogue::warnOnce(std::string_view key, std::string_view what) {
    if (!warned_.emplace(key).second) return false;
    spdlog::warn("[assets] {} '{}'", what, key);
    return true;
}

// Does not return null: a missing entry, a missing file or a bad PNG header each lead to a
// placeholder. That result is cached too, so a file added later is not seen until the catalogue is
// cleared or loaded again.
SpriteRef AssetCatalogue::LoadSprite(std::string_view key) {
    EnsureLoaded();
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    SpriteRef result;
    const CatalogueEntry* e = Find(key, AssetType::Sprite);
    if (!e) {
        warnOnce(key, "no sprite in the catalogue; drawing a placeholder for");
    } else if (const auto file = Resources::Resolve(e->file); !file) {
        warnOnce(key, "sprite file missing; drawing a placeholder for");
    } else if (const auto size = PngSize(*file); !size) {
        warnOnce(key, "sprite file is not a PNG; drawing a placeholder for");
    } else {
        auto s = std::make_shared<Sprite>();
        s->key = e->key;
        s->file = *file;
        s->width = size->first;
        s->height = size->second;
        s->ppu = e->ppu;
        s->pivot = e->pivot;
        s->border = e->border;
        result = s;
        // The size is already known from the header here, so layout can use the sprite whatever
        // the decoder does with it.
        Services::Get<PictureDecoder>().Decode(result);
    }
    if (!result) result = Placeholder(key);
    sprites_.emplace(std::string(key), result);
    return result;
}

AudioClipRef AssetCatalogue::LoadAudioClip(std::string_view key) {
    EnsureLoaded();
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    const CatalogueEntry* e = Find(key, AssetType::AudioClip);
    AudioClipRef clip;
    if (!e) warnOnce(key, "no audio clip in the catalogue for");
    else if (const auto file = Resources::Resolve(e->file); !file) warnOnce(key, "audio clip file missing for");
    else clip = std::make_shared<AudioClip>(AudioClip{e->key, *file});
    // Reached once per key, because later calls return from the cache above.
    if (clip) Audio::backend().Prepare(*clip);
    clips_.emplace(std::string(key), clip);
    return clip;
}

std::optional<std::string> AssetCatalogue::LoadText(std::string_view key) {
    EnsureLoaded();
    const CatalogueEntry* e = Find(key, AssetType::TextAsset);
    if (!e) {
        warnOnce(key, "no text asset in the catalogue for");
        return std::nullopt;
    }
    auto text = Resources::LoadText(e->file);
    if (!text) warnOnce(key, "text asset file missing for");
    return text;
}

// Builds a new sprite under the requested key, while the static checker texture is made on the
// first call and shared by them all.
SpriteRef AssetCatalogue::Placeholder(std::string_view key) {
    static const std::shared_ptr<Texture2D> checker = [] {
        auto t = std::make_shared<Texture2D>(16, 16);
        // Squares of 4 pixels alternate: (0,0) sums to 0 and is white, (4,0) sums to 1 and is
        // magenta. Point filtering keeps their edges sharp when 16 pixels are stretched to 64.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                t->SetPixel32(x, y, ((x / 4 + y / 4) % 2) ? Color32{255, 0, 255, 255} : Color32{255, 255, 255, 255});
        t->filterMode = FilterMode::Point;
        return t;
    }();
    auto s = std::make_shared<Sprite>();
    s->key = std::string(key);
    s->texture = checker;
    s->width = s->height = 64;  // drawn as a 64-pixel square (0.64 units) unless sized
    s->ppu = 100;
    s->placeholder = true;
    return s;
}

// A decoder that does nothing, so sprites keep their size and file but get no texture from it.
PictureDecoder& PictureDecoder::Fallback() {
    struct Lazy final : PictureDecoder {
        void Decode(const SpriteRef&) override {}
    };
    static Lazy lazy;
    return lazy;
}

} // namespace engine
