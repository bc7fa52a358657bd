/*
 * Resolves the executable's real path through Linux's /proc, then tests its folder and those
 * above: /opt/g/bin/app tries /opt/g/bin, then /opt/g.
 */
#include "engine/share/ShareDir.h"

#include <system_error>

namespace engine {

std::optional<std::filesystem::path> FindShareDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    fs::path dir = exe.parent_path();
    for (int up = 0; up <= 3 && !dir.empty(); ++up) {
        const fs::path candidate = dir / "share" / "popgrove";
        if (fs::is_directory(candidate, ec)) return candidate;
        // The root's parent is the root itself, so climbing further would repeat this test.
        if (dir == dir.root_path()) break;
        dir = dir.parent_path();
    }
    return std::nullopt;
}

} // namespace engine
