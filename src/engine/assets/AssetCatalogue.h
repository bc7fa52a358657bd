// The asset catalogue: the manifest assets/catalogue.json (key → type, file, labels, sprite
// metadata) and synchronous loads by key or label. Sprites and clips are cached by key for the
// process; pixels are decoded by the render backend, which keeps its own texture cache. A sprite
// key the catalogue lacks (or whose file is unreadable) logs once and yields a visible placeholder;
// a missing clip or text logs once and yields null. The game's asynchronous loader (AddressMgr)
// builds on this. Main thread only.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AssetType { Sprite, AudioClip, TextAsset };

struct CatalogueEntry {
    std::string key;
    AssetType type = AssetType::Sprite;
    std::string file;  // resource path, relative to the asset roots
    std::vector<std::string> labels;
    float ppu = 100;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
};

class AssetCatalogue {
public:
    static AssetCatalogue& Get();

    // Reads the manifest (a resource path). False, with a log line, when it is missing or malformed;
    // entries that are malformed are skipped with a log line. Replaces what was loaded.
    bool Load(std::string_view manifest = "catalogue.json");
    // Loads the default manifest if nothing is loaded yet.
    void EnsureLoaded();
    // Parses a manifest given as text (tests, tools).
    bool LoadFromText(std::string_view json, std::string_view origin);
    void Clear();

    // Keys are unique per type: a sprite and a clip may share a name ("bomb").
    const CatalogueEntry* Find(std::string_view key, AssetType type) const;
    // The first entry with that key, whatever its type; prefer the typed lookup.
    const CatalogueEntry* Find(std::string_view key) const;
    // Keys carrying `label`, in manifest order.
    std::vector<std::string> KeysWithLabel(std::string_view label) const;
    std::size_t size() const { return entries_.size(); }

    SpriteRef LoadSprite(std::string_view key);
    AudioClipRef LoadAudioClip(std::string_view key);
    std::optional<std::string> LoadText(std::string_view key);

    // The shared magenta-and-white checker that stands in for missing pictures.
    static SpriteRef Placeholder(std::string_view key);

private:
    bool warnOnce(std::string_view key, std::string_view what);
    bool loaded_ = false;
    std::vector<CatalogueEntry> entries_;
    std::map<std::pair<AssetType, std::string>, std::size_t, std::less<>> index_;
    std::map<std::string, SpriteRef, std::less<>> sprites_;
    std::map<std::string, AudioClipRef, std::less<>> clips_;
    std::set<std::string, std::less<>> warned_;
};

// Width and height of a PNG file from its header; nullopt when it is not a PNG.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file);

} // namespace engine
