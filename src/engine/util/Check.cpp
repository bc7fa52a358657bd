#include "engine/util/Check.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

void CheckFailed(const char* condition, const char* message, std::source_location where) {
    const std::string line = fmt::format("invariant broken: {} ({}) at {}:{} in {}", message, condition,
                                         where.file_name(), where.line(), where.function_name());
    spdlog::critical("{}", line);
    spdlog::default_logger()->flush();
    // Straight to stderr as well: the logger may be set to a file, or off.
    std::fprintf(stderr, "%s\n", line.c_str());
    std::abort();
}

} // namespace engine
