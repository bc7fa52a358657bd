/*
 * Sets up one named stderr logger and makes it spdlog's default.
 */
#include "engine/util/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <string>

namespace engine {

void InitLogging(std::string_view level) {
    // Creating a logger under a registered name throws, so a repeated call reuses it.
    auto logger = spdlog::get("popgrove");
    if (!logger) logger = spdlog::stderr_logger_mt("popgrove");
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    logger->set_level(spdlog::level::from_str(std::string(level)));
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

} // namespace engine
