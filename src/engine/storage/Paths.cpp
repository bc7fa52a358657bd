#include "engine/storage/Paths.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {
std::filesystem::path& dataDir() {
    static std::filesystem::path dir;
    return dir;
}
} // namespace

void Paths::SetDataDir(const std::filesystem::path& dir) {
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
    const auto temp = std::filesystem::path(file.string() + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        spdlog::error("cannot write {}", temp.string());
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
        spdlog::error("cannot write {}", file.string());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace engine
