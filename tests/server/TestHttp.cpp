// The only test file that includes Beast.
#include "server/TestHttp.h"

#include <utility> // before asio: Boost 1.74 with g++ 12 needs std::exchange declared first

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

namespace popgrove::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// An empty `stream` means there is no connection; request() reads that to tell a new connection
// from a kept one.
struct HttpConn::Impl {
    explicit Impl(uint16_t p) : port(p) {}

    bool connect() {
        // Closing first also empties `buffer`, so a new connection never starts with bytes left
        // over from the old one.
        close();
        stream.emplace(io);
        beast::error_code ec;
        stream->socket().connect({asio::ip::address_v4::loopback(), port}, ec);
        if (ec) {
            close();
            return false;
        }
        // Small requests go out at once instead of waiting to be merged. The result is ignored: a
        // connection without the option still counts as connected.
        stream->socket().set_option(tcp::no_delay(true), ec);
        return true;
    }

    void close() {
        if (stream) {
            beast::error_code ec;
            stream->socket().close(ec);
        }
        stream.reset();
        buffer.clear();
    }

    uint16_t port;
    // Declared before `stream`, so it is destroyed after it: the socket refers to this context for
    // as long as it lives.
    asio::io_context io;
    std::optional<beast::tcp_stream> stream;
    // A read may take in more than one message's bytes. The rest waits here for the next request
    // on the same connection.
    beast::flat_buffer buffer;
};

HttpConn::HttpConn(uint16_t port) : impl_(std::make_unique<Impl>(port)) {}
// Defined here because the header sees only a forward declaration of Impl, and unique_ptr needs
// the full type to delete it.
HttpConn::~HttpConn() { impl_->close(); }

Reply HttpConn::request(const std::string& method, const std::string& target, const std::string& body,
                        const std::map<std::string, std::string>& headers) {
    auto& m = *impl_;
    http::request<http::string_body> req{http::string_to_verb(method), target, 11};
    req.set(http::field::host, "127.0.0.1");
    req.set(http::field::content_type, "application/json");
    // Set after the defaults, and set() replaces, so a caller can override the host or the content
    // type.
    for (const auto& [k, v] : headers) req.set(k, v);
    req.body() = body;
    // Derives Content-Length from the body, so it has to follow the assignment above.
    req.prepare_payload();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool fresh = !m.stream;
        if (fresh && !m.connect()) return {};
        beast::error_code ec;
        m.stream->expires_after(std::chrono::seconds(30));
        http::write(*m.stream, req, ec);
        http::response_parser<http::string_body> parser;
        parser.body_limit(64 * 1024 * 1024);
        // A HEAD answer may name a length but brings no body; without this the read would wait for
        // bytes that never come.
        if (method == "HEAD") parser.skip(true);
        if (!ec) http::read(*m.stream, m.buffer, parser, ec);
        if (ec) {
            // A kept connection the server had closed while idle: once more on a new one.
            const bool nothing = !parser.got_some();
            m.close();
            // Only a reused connection that gave no byte is tried again. close() has emptied
            // `stream`, so the second attempt is fresh and its failure is final.
            if (!fresh && nothing && attempt == 0) continue;
            return {};
        }
        auto res = parser.release();
        Reply r{static_cast<int>(res.result_int()), std::move(res.body()),
                std::string(res[http::field::content_length])};
        if (!res.keep_alive()) m.close();
        return r;
    }
    return {};
}

// Stops at the first socket or bind that fails, so the result may hold fewer than `n` descriptors.
std::vector<int> idleConnections(uint16_t port, const std::string& fromAddress, int n) {
    std::vector<int> fds;
    sockaddr_in from{}, to{};
    // The source port stays 0, so the kernel picks one for each socket.
    from.sin_family = to.sin_family = AF_INET;
    ::inet_pton(AF_INET, fromAddress.c_str(), &from.sin_addr);
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < n; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd < 0) break;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
            ::close(fd);
            break;
        }
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to); // completes in the background
        fds.push_back(fd);
    }
    return fds;
}

// An empty result may also mean that connecting or sending failed.
std::string rawExchange(uint16_t port, const std::string& bytes, int waitMs) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string got;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        // 1500 ms becomes 1 s and 500000 µs. The limit holds for each recv, so it starts anew
        // after every piece received.
        timeval tv{waitMs / 1000, (waitMs % 1000) * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) got.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return got;
}

// Port 0 lets the kernel choose. The acceptor closes on return, which frees the port for the
// server to bind.
uint16_t freePort() {
    asio::io_context io;
    tcp::acceptor a(io, {asio::ip::address_v4::loopback(), 0});
    return a.local_endpoint().port();
}

// A refused connection gives status 0 and is polled again after the pause. The deadline is checked
// only between polls.
bool waitHealthy(uint16_t port, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        HttpConn c(port);
        if (c.get("/healthz").status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace popgrove::test
