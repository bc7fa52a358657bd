#include "protocol/Paths.h"
#include "app/ServerApp.h"

#include "engine/share/ShareDir.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace popgrove::server {

std::string defaultLevelDir() {
    if (std::filesystem::is_directory("assets/Levels")) return "assets/Levels";
    if (const auto share = engine::FindShareDir()) return (*share / "assets" / "Levels").string();
    return "assets/Levels";
}

ServerApp::ServerApp(ServerConfig cfg) : cfg_(std::move(cfg)) {
    validate(cfg_);
    if (cfg_.levelDir.empty()) cfg_.levelDir = defaultLevelDir();
    if (cfg_.threads <= 0) cfg_.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::filesystem::create_directories(cfg_.dataDir);
    verifier_ = makeVerifier(cfg_);
    if (cfg_.rewardCallbackSecret.empty())
        spdlog::warn("[server] no rewardCallbackSecret: rewarded videos are counted from the client's uploaded "
                     "totalVideoNum, at most {} a day; set the secret (or POPGROVE_REWARD_SECRET) and point the "
                     "advert network's callback at {}{}",
                     cfg_.maxVideosPerDay, cfg_.pathPrefix, protocol::paths::kAdReward);
    // Test-only: moves the server's clock, so that a test crosses days with a server process.
    if (const char* shift = std::getenv("POPGROVE_TEST_CLOCK_SHIFT_MS"); shift && *shift) {
        clock_.shift(std::stoll(shift));
        spdlog::warn("[server] POPGROVE_TEST_CLOCK_SHIFT_MS: the clock runs {} ms from the wall clock (tests only)", shift);
    }
    store_ = openStore(cfg_.dbUrl(), cfg_.dbPoolSize, cfg_.autoMigrate);
    service_ = std::make_unique<Service>(cfg_, *store_, *verifier_, clock_, metrics_);
}

ServerApp::~ServerApp() { stop(); }

uint16_t ServerApp::start() {
    auto colon = cfg_.listen.rfind(':');
    HttpServer::Options o;
    o.host = cfg_.listen.substr(0, colon);
    o.port = static_cast<uint16_t>(std::stoi(cfg_.listen.substr(colon + 1)));
    o.threads = cfg_.threads;
    o.maxBodyBytes = cfg_.maxBodyBytes;
    http_ = std::make_unique<HttpServer>(o, *service_);
    uint16_t port = http_->start();
    running_ = true;
    spdlog::info("[server] listening on {}:{} ({} threads, {} storage, levels from {})", o.host, port, o.threads,
                 store_->backendName(), cfg_.levelDir);
    return port;
}

void ServerApp::stop() {
    if (http_) http_->stop();
    http_.reset();
    if (store_) store_->stop();
    if (running_) spdlog::info("[server] stopped");
    running_ = false;
}

} // namespace popgrove::server
