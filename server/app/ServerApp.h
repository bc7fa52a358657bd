#pragma once
// One running game server: settings, storage, identity verifier, metrics, the message service, the
// game's HTTP listener and the metrics listener, started and stopped in order. main() runs one;
// tests start one in-process on port 0 with their own settings and clock.

#include "api/Service.h"
#include "http/HttpServer.h"

#include <memory>

namespace popgrove::server {

class ServerApp {
public:
    // Validates the settings and opens (and migrates) the storage; throws on any failure.
    explicit ServerApp(ServerConfig cfg);
    ~ServerApp();

    // Starts the game listener (returns its port) and the metrics listener, when configured.
    uint16_t start();
    // 0 when /metrics is served nowhere.
    uint16_t metricsPort() const { return metricsPort_; }
    // Graceful: listeners closed, requests in flight answered, storage drained and closed.
    void stop();

    SystemClock& clock() { return clock_; }
    Store& store() { return *store_; }
    const ServerConfig& config() const { return cfg_; }

private:
    ServerConfig cfg_;
    SystemClock clock_;
    Metrics metrics_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<IdentityVerifier> verifier_;
    std::unique_ptr<Service> service_;
    std::unique_ptr<HttpServer> http_;
    std::unique_ptr<MetricsHandler> metricsHandler_;
    std::unique_ptr<HttpServer> metricsHttp_;
    uint16_t metricsPort_ = 0;
    bool running_ = false;
};

// The level folder to serve when the settings name none: ./assets/Levels, else the source tree's.
std::string defaultLevelDir();

} // namespace popgrove::server
