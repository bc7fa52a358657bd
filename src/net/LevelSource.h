#pragma once
// The level loader's server source: the level request for a range of level numbers, completing
// with (ok, the answer's data as JSON text). Plug it into config::LevelSources::server.

#include <functional>
#include <string>

namespace net {

using LevelServerSource = std::function<void(int start, int end, std::function<void(bool ok, std::string text)> done)>;

// Each call sends a fresh WWWLevelRequest with the application's version.
LevelServerSource MakeLevelServerSource();

} // namespace net
