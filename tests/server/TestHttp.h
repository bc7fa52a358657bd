#pragma once
// Test-side HTTP/1.1 client over one keep-alive connection (Boost.Beast, blocking; reconnects when the
// server closed it), and helpers to pick a free loopback port and wait for a server to answer.
// Beast stays inside TestHttp.cpp.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace popgrove::test {

struct Reply {
    int status = 0; // 0: no answer (connection failed)
    std::string body;
    std::string contentLength; // the header's value, "" when absent
};

class HttpConn {
public:
    explicit HttpConn(uint16_t port);
    ~HttpConn();
    HttpConn(const HttpConn&) = delete;
    HttpConn& operator=(const HttpConn&) = delete;

    Reply request(const std::string& method, const std::string& target, const std::string& body = {},
                  const std::map<std::string, std::string>& headers = {});
    Reply get(const std::string& target) { return request("GET", target); }
    Reply post(const std::string& target, const std::string& body, const std::map<std::string, std::string>& h = {}) {
        return request("POST", target, body, h);
    }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens `n` connections to the port from `fromAddress` (another loopback address) that send nothing;
// returns their descriptors (the caller closes them).
std::vector<int> idleConnections(uint16_t port, const std::string& fromAddress, int n);
// Sends raw bytes on a fresh connection and returns what came back before the server closed it
// (or `waitMs` passed).
std::string rawExchange(uint16_t port, const std::string& bytes, int waitMs = 3000);

uint16_t freePort();
// Polls /healthz until it answers 200 or `ms` pass.
bool waitHealthy(uint16_t port, int ms);

} // namespace popgrove::test
