/*
 * Turns the settings into a running server in stages. The constructor checks them, fills in values
 * left empty or zero, and builds the verifier, the storage and then the service on top of both, so
 * start() reads final values from cfg_. start() derives the connection caps from the descriptor
 * limit and opens the game listener, then the metrics listener if one is set. stop() closes both
 * before the storage, and the destructor calls it too.
 */
#include "protocol/Paths.h"
#include "app/ServerApp.h"

#include "engine/share/ShareDir.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <thread>
#include <tuple>

namespace popgrove::server {

std::string defaultLevelDir() {
    if (std::filesystem::is_directory("assets/Levels")) return "assets/Levels";
    if (const auto share = engine::FindShareDir()) return (*share / "assets" / "Levels").string();
    return "assets/Levels";
}

ServerApp::ServerApp(ServerConfig cfg) : cfg_(std::move(cfg)) {
    // Runs before the data folder and the storage are created, so refused settings leave nothing
    // on disk.
    validate(cfg_);
    if (cfg_.levelDir.empty()) cfg_.levelDir = defaultLevelDir();
    // hardware_concurrency() may return 0 when the count is unknown; the max keeps at least one
    // thread.
    if (cfg_.threads <= 0) cfg_.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A pooled connection waits on the database for each statement: twice the cores keeps them busy.
    if (cfg_.dbPoolSize <= 0)
        cfg_.dbPoolSize = std::clamp(2 * static_cast<int>(std::thread::hardware_concurrency()), 4, 64);
    // Must come before openStore(): the default SQLite file lies in this folder, and SQLite
    // creates the file but not its folder.
    std::filesystem::create_directories(cfg_.dataDir);
    verifier_ = makeVerifier(cfg_);
    if (cfg_.rewardCallbackSecret.empty())
        spdlog::warn("[server] no rewardCallbackSecret: rewarded videos are counted from the client's uploaded "
                     "totalVideoNum, at most {} a day; set the secret (or POPGROVE_REWARD_SECRET) and point the "
                     "advert network's callback at {}{}",
                     cfg_.maxVideosPerDay, cfg_.pathPrefix, protocol::paths::kAdReward);
    // Test-only: moves the server's clock, so that a test crosses days with a server process.
    if (const char* shift = std::getenv("POPGROVE_TEST_CLOCK_SHIFT_MS"); shift && *shift) {
        // Text that does not start with a number throws, which ends construction before the
        // storage is opened.
        clock_.shift(std::stoll(shift));
        spdlog::warn("[server] POPGROVE_TEST_CLOCK_SHIFT_MS: the clock runs {} ms from the wall clock (tests only)", shift);
    }
    store_ = openStore(cfg_.dbUrl(), cfg_.dbPoolSize, cfg_.autoMigrate);
    service_ = std::make_unique<Service>(cfg_, *store_, *verifier_, clock_, metrics_);
}

ServerApp::~ServerApp() { stop(); }

namespace {

// The descriptors this process may open, raised to the hard limit first: the connection caps are
// derived from it.
long descriptorLimit() {
    rlimit rl{};
    if (::getrlimit(RLIMIT_NOFILE, &rl) != 0) return 1024;
    if (rl.rlim_cur < rl.rlim_max) {
        rlimit raised = rl;
        raised.rlim_cur = rl.rlim_max;
        // The raised value counts only if the system granted it, so the caps rest on the limit in
        // force.
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) rl = raised;
    }
    // An unlimited count becomes 1048576, a finite number the cap arithmetic can use.
    return rl.rlim_cur == RLIM_INFINITY ? (1L << 20) : static_cast<long>(rl.rlim_cur);
}

} // namespace

uint16_t ServerApp::start() {
    HttpServer::Options o;
    std::tie(o.host, o.port) = splitListen(cfg_.listen, "listen");
    o.threads = cfg_.threads;
    o.maxBodyBytes = cfg_.maxBodyBytes;
    const ConnectionCaps caps = effectiveConnectionCaps(cfg_, descriptorLimit());
    o.maxConnections = caps.total;
    o.maxConnectionsPerAddress = caps.perAddress;
    http_ = std::make_unique<HttpServer>(o, *service_);
    uint16_t port = http_->start();
    // metrics_ is handed a pointer into http_, so stop() has to clear it before http_ is
    // destroyed.
    metrics_.watch(&http_->stats());
    if (!cfg_.metricsListen.empty()) {
        HttpServer::Options m;
        std::tie(m.host, m.port) = splitListen(cfg_.metricsListen, "metricsListen");
        m.threads = 1;
        m.maxConnections = 64;
        m.maxConnectionsPerAddress = 16;
        metricsHandler_ = std::make_unique<MetricsHandler>(metrics_);
        metricsHttp_ = std::make_unique<HttpServer>(m, *metricsHandler_);
        metricsPort_ = metricsHttp_->start();
        spdlog::info("[server] metrics on {}:{}", m.host, metricsPort_);
    }
    running_ = true;
    spdlog::info("[server] listening on {}:{} ({} threads, {} storage, levels from {}; at most {} connections, {} "
                 "per client address)",
                 o.host, port, o.threads, store_->backendName(), cfg_.levelDir, caps.total,
                 caps.perAddress > 0 ? std::to_string(caps.perAddress) : std::string("no cap"));
    return port;
}

void ServerApp::stop() {
    // The metrics listener goes first, since a scrape may read the game listener's counters.
    if (metricsHttp_) metricsHttp_->stop();
    metricsHttp_.reset();
    metrics_.watch(nullptr);
    // The storage is still open at this point, so requests in flight can finish their work on it.
    if (http_) http_->stop();
    http_.reset();
    if (store_) store_->stop();
    if (running_) spdlog::info("[server] stopped");
    running_ = false;
}

} // namespace popgrove::server
