// Where the packaged data lives, found from the running executable so that no build or source
// path is compiled into a program: <prefix>/share/popgrove beside an installed bin/, or
// <build>/share/popgrove in a build tree (the build links the source assets there). Used by the
// client, the server and the tools; depends on nothing but the standard library.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// The first <dir>/share/popgrove found from the executable's folder upwards (at most three folders
// up), or nullopt when there is none (a program copied on its own).
std::optional<std::filesystem::path> FindShareDir();

} // namespace engine
