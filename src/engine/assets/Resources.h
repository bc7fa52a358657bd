// Packaged resources addressed by path ("Pack/ExcelData/ElementInfo_General", "Prefab/ui/TipsView").
//
// A path names a file under one of the resource roots, with or without its extension: the lookup
// tries the path as given, then with ".bytes", ".json", ".txt", ".png", ".wav" and ".ogg". Roots are
// searched in order: build-generated resources first (tables built from CSV), then the source tree's
// assets/. Reading never throws; a missing file is std::nullopt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Replaces the search roots (earlier roots win). Called once at start-up and by tests.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();

    // The file a resource path resolves to, or nullopt when no root holds it.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);

    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);

    // Default roots: $POPGROVE_ASSETS (colon-separated) when set, else the generated and source asset
    // folders recorded at build time, else "assets" beside the executable.
    static std::vector<std::filesystem::path> DefaultRoots();
};

} // namespace engine
