// Logging: plain lines on standard error through spdlog ("[12:00:01.250] [warn] text").
// Game code calls spdlog::info/warn/error directly; this only sets the sink and format once.
//
// Error policy: programmer errors are checked invariants (POPGROVE_CHECK, engine/util/Check.h);
// bad outside input (files, answers, commands) is logged and gives a safe result; only an
// unrecoverable start-up failure throws, caught in main.
#pragma once

#include <string_view>

namespace engine {

// level: "trace", "debug", "info", "warn", "error" or "off".
void InitLogging(std::string_view level = "info");

} // namespace engine
