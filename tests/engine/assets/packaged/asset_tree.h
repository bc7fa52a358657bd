// Read-only view of the packaged asset tree for the asset tests: the catalogue manifest, the
// element catalogue CSV and the effect prefabs, plus small file-format probes (PNG, WAV, Ogg).
// Depends on nlohmann_json and std::filesystem only; it checks data, it does not load art.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace assets_test {

std::filesystem::path AssetsDir();
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file);

struct CatalogueEntry {
    std::string key, type, file;
    std::set<std::string> labels;
    nlohmann::json raw;
};

// Entries keyed by "<type>:<key>"; a manifest that fails to parse yields an empty map.
std::map<std::string, CatalogueEntry> LoadCatalogue();

struct ElementRow {
    int code = 0;
    std::string resName, eleType;
    int upperCode = 0, connectCode = 0;
};
std::vector<ElementRow> LoadElementCsv();
// Ordinary coloured block: any type tag outside the special and obstacle tags.
bool IsBlockType(const std::string& eleType);

struct PngInfo {
    unsigned width = 0, height = 0;
    int colourType = -1;
};
std::optional<PngInfo> ProbePng(const std::filesystem::path& file);

struct WavInfo {
    int channels = 0, bitsPerSample = 0, format = 0;
    double seconds = 0;
};
std::optional<WavInfo> ProbeWav(const std::filesystem::path& file);
bool IsOggVorbis(const std::filesystem::path& file);

// Every effect name the game asks the pool for, apart from the per-code removal effects.
const std::vector<std::string>& NamedEffects();
// Effects the board hands back to the pool itself: they must not also return themselves.
const std::set<std::string>& CodeReturnedEffects();
// The clip names of SoundType.
const std::vector<std::string>& SoundClips();

} // namespace assets_test
