/*
 * Turns a relative resource name into a file by probing the root list in order, then reads that
 * file whole. LoadBytes goes through LoadText, which goes through Resolve, so both share one
 * lookup and report failure as nullopt. The roots sit in one process-wide list; results aren't
 * cached, so each call probes the disk again.
 */
#include "engine/assets/Resources.h"

#include "engine/share/ShareDir.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

// Filled on the first call, so the environment variable is read then and later changes to it have
// no effect.
std::vector<std::filesystem::path>& rootList() {
    static std::vector<std::filesystem::path> roots = Resources::DefaultRoots();
    return roots;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) { rootList() = std::move(roots); }

const std::vector<std::filesystem::path>& Resources::Roots() { return rootList(); }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) {
    // Resource paths are relative names chosen by the game, never outside input; still, refuse
    // anything that could climb out of a root.
    const std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute()) return std::nullopt;
    // Compares whole path parts: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside the root.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;

    static constexpr std::array<std::string_view, 7> extensions{"", ".bytes", ".json", ".txt", ".png", ".wav", ".ogg"};
    std::error_code ec;
    for (const auto& root : rootList()) {
        // The root is the outer loop, so it outranks the extension: for "t", a "t.ogg" in the
        // first root beats an exact "t" in the second.
        for (auto ext : extensions) {
            auto candidate = root / rel;
            // Appends to the file name, so a dotted name keeps its dot: "a.b" becomes "a.b.json".
            candidate += std::string(ext);
            // With the error_code overload a failed probe counts as no match instead of throwing.
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    return readFile(*file);
}

std::vector<std::filesystem::path> Resources::DefaultRoots() {
    std::vector<std::filesystem::path> roots;
    if (const char* env = std::getenv("POPGROVE_ASSETS"); env && *env) {
        std::string_view list(env);
        while (!list.empty()) {
            auto colon = list.find(':');
            auto item = list.substr(0, colon);
            // Empty items are skipped: "a::b" gives the roots a and b.
            if (!item.empty()) roots.emplace_back(std::string(item));
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
        return roots;
    }
    // The tables built from their CSV come before the packaged assets.
    if (const auto share = FindShareDir()) {
        std::error_code ec;
        for (const char* sub : {"tables", "assets"})
            if (std::filesystem::is_directory(*share / sub, ec)) roots.push_back(*share / sub);
    }
    if (roots.empty()) roots.emplace_back("assets");
    return roots;
}

} // namespace engine
