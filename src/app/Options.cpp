/*
 * Binds each switch to a field of Options with CLI11, parses argv, then settles the flags that
 * depend on one another. An option that is absent leaves its field at the default from the header.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace app {

// An empty result means carry on. A value means stop, and it may be 0 (after --help), so callers
// must test for presence and not for a nonzero status.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Popgrove: a tap-to-collapse puzzle game"};
    cli.add_flag("--headless", options.headless, "Run without a window: fixed 1/60 s frames, no audio device");
    cli.add_flag("--automation", options.automation, "Read JSON commands on standard input, answer on standard output");
    cli.add_flag("--window", options.window,
                 "With --automation: play in a real window (fixed 1/60 s frames shown in real time, sound on)");
    cli.add_option("--seed", options.seed, "Seed every random draw");
    cli.add_option("--data-dir", options.dataDir, "User data folder (default: a temporary one when headless)");
    cli.add_option("--run-seconds", options.runSeconds, "Headless without automation: seconds of play to run")
        ->check(CLI::Range(0.0, 3600.0))
        ->take_last();  // the play script gives a default that the player may override
    cli.add_option("--log-level", options.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    cli.add_option("--width", options.width, "Window width, or the headless frame width, in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--height", options.height, "Window height, or the headless frame height, in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--toast", options.toast, "Show this toast message once at start");
    cli.add_flag("--offline", options.offline,
                 "Development and test mode: the network counts as unreachable and the game skips the title screen");
    cli.add_flag("--online", options.online, "Headless: talk to the game server (headless runs are offline otherwise)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    // Order matters: offline is derived from the headless value set here. --automation alone ends
    // up headless and offline, --automation --online is headless but online, and --automation
    // --window sets neither.
    if (options.automation && !options.window) options.headless = true;
    // This only ever turns offline on, so an explicit --offline wins over --online.
    if (options.headless && !options.online) options.offline = true;
    return std::nullopt;
}

} // namespace app
