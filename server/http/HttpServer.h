#pragma once
// HTTP/1.1 with keep-alive on Boost.Beast: one io_context per thread, each with its own acceptor on
// the same port (SO_REUSEPORT), so connections spread over the cores without shared locks.
// The handler may answer from any thread; the answer is carried back to the connection's thread.
// HEAD is handed to the handler as it came and answered without the body; a request that does not
// parse gets 400 (431 for an oversized header) before the connection closes.
// Connections are capped in all and per client address, below the descriptor limit: a new one over
// a cap takes the place of an idle one (waiting for its next request) of the same address, else of
// the address holding most; with none idle it is closed at once. Near the total cap, connections
// idle for a while are closed. A failing accept backs off; each condition is logged once per interval.
// stop() closes the listeners, lets requests in flight finish and closes idle connections.
// Beast stays inside HttpServer.cpp: this header only shows the interface.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace popgrove::server {

struct HttpRequest {
    std::string method;
    std::string target; // path and query
    std::string body;
    std::string session; // the "X-Session" header
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

using Respond = std::function<void(HttpResponse)>;

struct ConnectionStats {
    std::atomic<uint64_t> open{0};
    std::atomic<uint64_t> refused{0}; // closed at once: over a cap with nothing idle to shed
    std::atomic<uint64_t> shed{0};    // idle ones closed to make room
};

class HttpHandler {
public:
    virtual ~HttpHandler() = default;
    // Must call respond exactly once, from any thread.
    virtual void handle(HttpRequest req, Respond respond) = 0;
};

class HttpServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        uint16_t port = 8080; // 0 picks a free port
        int threads = 1;
        size_t maxBodyBytes = 64 * 1024;
        int maxConnections = 1 << 20;
        int maxConnectionsPerAddress = 0; // 0: no per-address cap
    };
    HttpServer(Options opts, HttpHandler& handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts the threads; returns the port bound. Throws on a bind failure, and when another
    // process already listens on the port (SO_REUSEPORT alone would let it share it silently).
    uint16_t start();
    // Graceful: stops accepting, finishes requests in flight, then returns once every thread ended
    // (idle connections are closed; after `graceMs` the rest are cut).
    void stop(int graceMs = 10000);

    const ConnectionStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace popgrove::server
