#pragma once
// One running game server: settings, storage, identity verifier, metrics, the message service and
// the HTTP listener, started and stopped in order. main() runs one; tests start one in-process on
// port 0 with their own settings and clock.

#include "api/Service.h"
#include "http/HttpServer.h"

#include <memory>

namespace popgrove::server {

class ServerApp {
public:
    // Validates the settings and opens (and migrates) the storage; throws on any failure.
    explicit ServerApp(ServerConfig cfg);
    ~ServerApp();

    uint16_t start();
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
    bool running_ = false;
};

// The level folder to serve when the settings name none: ./assets/Levels, else the source tree's.
std::string defaultLevelDir();

} // namespace popgrove::server
