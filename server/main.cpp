// popgrove-server: the game server (serve) and its operator commands (payouts, player, migrate).
#include "app/ServerApp.h"
#include "cli/Admin.h"
#include "engine/share/ShareDir.h"

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <csignal>
#include <filesystem>
#include <iostream>

using namespace popgrove::server;

namespace {

// Looks relative to the working directory first, then in the share folder if one is found. The
// last return repeats the first path although nothing exists there, so the caller gets a path in
// every case.
std::string devConfigPath() {
    if (std::filesystem::exists("server/config/dev.json")) return "server/config/dev.json";
    if (const auto share = engine::FindShareDir()) return (*share / "server" / "dev.json").string();
    return "server/config/dev.json";
}

int serve(ServerConfig cfg) {
    // Signals are taken by sigwait below; every thread started later inherits the block.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    // Has to come before ServerApp is built: a thread started with these signals unblocked could
    // take a SIGTERM with its default action, which ends the process without app.stop().
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A write to a connection the peer has closed then fails with EPIPE instead of killing the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    ServerApp app(std::move(cfg));
    app.start();
    int sig = 0;
    // The set stays blocked after this returns, so a second SIGTERM during app.stop() stays
    // pending and does not cut it short.
    sigwait(&set, &sig);
    spdlog::info("[server] signal {}: finishing requests in flight", sig);
    app.stop();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"popgrove-server: the Popgrove game server"};
    cli.require_subcommand(1);
    // The settings options belong to every command, before or after its name.
    cli.fallthrough();
    std::string configFile, dataDir, db, listen;
    bool dev = false;
    cli.add_option("--config", configFile, "settings file (JSON, comments allowed)");
    cli.add_flag("--dev", dev, "use the development settings (example keys, desktop-host identity tokens, SQLite)");
    cli.add_option("--data", dataDir, "data folder (SQLite database)");
    cli.add_option("--db", db, "sqlite:PATH or postgresql://...");

    auto* serveCmd = cli.add_subcommand("serve", "run the server until SIGTERM");
    serveCmd->add_option("--listen", listen, "HOST:PORT to listen on");

    auto* payouts = cli.add_subcommand("payouts", "pending cash payouts");
    payouts->require_subcommand(1);
    payouts->add_subcommand("list", "list pending payouts");
    int64_t payoutId = 0;
    auto* settle = payouts->add_subcommand("settle", "mark a payout paid");
    settle->add_option("ID", payoutId)->required();
    auto* reject = payouts->add_subcommand("reject", "refuse a payout and return the coins");
    reject->add_option("ID", payoutId)->required();

    std::string uid;
    auto* player = cli.add_subcommand("player", "show a player's balances, counters and ledger");
    player->add_option("UID", uid)->required();
    auto* migrate = cli.add_subcommand("migrate", "apply pending schema migrations");

    // On a parse error or --help this macro returns from main with CLI11's exit code, so the code
    // below runs only with a command chosen.
    CLI11_PARSE(cli, argc, argv);
    try {
        if (dev && !configFile.empty()) throw std::runtime_error("--dev and --config exclude each other");
        ServerConfig cfg = loadConfig(dev ? devConfigPath() : configFile);
        // Command line values win over the settings file, and an empty string counts as not given:
        // --db sqlite:test.db replaces cfg.db, while leaving it out keeps the file's value.
        if (!dataDir.empty()) cfg.dataDir = dataDir;
        if (!db.empty()) cfg.db = db;
        if (!listen.empty()) cfg.listen = listen;
        if (serveCmd->parsed()) return serve(std::move(cfg));
        if (payouts->got_subcommand("list")) return payoutsList(cfg);
        if (settle->parsed()) return payoutSettle(cfg, payoutId);
        if (reject->parsed()) return payoutReject(cfg, payoutId);
        if (player->parsed()) return showPlayer(cfg, uid);
        if (migrate->parsed()) return migrateCommand(cfg);
    } catch (const std::exception& e) {
        spdlog::critical("{}", e.what());
        return 1;
    }
    return 0;
}
