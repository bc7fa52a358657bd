// The client's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool automation = false;
    bool window = false;       // with --automation: play in a real window, paced in real time
    std::optional<std::uint64_t> seed;
    std::string dataDir;       // empty: the user data folder, or a temporary one when headless
    double runSeconds = 3;     // headless without automation: how long to play
    std::string logLevel = "info";
    int width = 540, height = 960;  // window size, or the headless frame size
    std::string toast;         // shown once at start (a developer aid)
    // The network counts as unreachable. Headless runs are offline unless --online, so that a
    // seeded session never depends on when a real server answers.
    bool offline = false;
    bool online = false;
};

// Parses argv; on --help or an error prints to the terminal and returns the exit status to use.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace app
