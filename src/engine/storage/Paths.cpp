/*
 * Keeps one process-wide data folder in a function-local static and derives the persistent folder
 * from it. The first read settles on the default location when none was set, so a custom folder
 * has to be set before anything reads a path.
 */
#include "engine/storage/Paths.h"

#include "engine/storage/AtomicFile.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

namespace engine {
namespace {
std::filesystem::path& dataDir() {
    static std::filesystem::path dir;
    return dir;
}
} // namespace

void Paths::SetDataDir(const std::filesystem::path& dir) {
    // This throws before the assignment below, so a folder that cannot be created leaves the
    // previous one in force.
    std::filesystem::create_directories(dir / "persistent");
    dataDir() = std::filesystem::absolute(dir);
}

const std::filesystem::path& Paths::DataDir() {
    if (dataDir().empty()) SetDataDir(DefaultDataDir());
    return dataDir();
}

std::filesystem::path Paths::PersistentDataPath() { return DataDir() / "persistent"; }

std::filesystem::path Paths::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "popgrove";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/popgrove";
    return std::filesystem::current_path() / "popgrove-data";
}

bool Paths::WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes) {
    std::string error;
    if (WriteFileAtomically(file, bytes, error)) return true;
    spdlog::error("{}", error);
    return false;
}

} // namespace engine
