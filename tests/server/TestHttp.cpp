#include "server/TestHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace popgrove::test {

HttpConn::~HttpConn() { closeNow(); }

void HttpConn::closeNow() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buf_.clear();
}

bool HttpConn::connectNow() {
    closeNow();
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port_);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        closeNow();
        return false;
    }
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    timeval tv{30, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return true;
}

Reply HttpConn::request(const std::string& method, const std::string& target, const std::string& body,
                        const std::map<std::string, std::string>& headers) {
    std::string req = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    for (const auto& [k, v] : headers) req += k + ": " + v + "\r\n";
    req += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (fd_ < 0 && !connectNow()) return {};
        size_t sent = 0;
        bool failed = false;
        while (sent < req.size()) {
            ssize_t n = ::send(fd_, req.data() + sent, req.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                failed = true;
                break;
            }
            sent += static_cast<size_t>(n);
        }
        if (failed) {
            closeNow();
            continue;
        }
        char chunk[65536];
        size_t headerEnd;
        while ((headerEnd = buf_.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) {
                failed = true;
                break;
            }
            buf_.append(chunk, static_cast<size_t>(n));
        }
        if (failed) {
            bool nothing = buf_.empty();
            closeNow();
            if (nothing && attempt == 0) continue;  // the server had closed the idle connection
            return {};
        }
        Reply r;
        r.status = std::atoi(buf_.c_str() + 9);
        std::string head = buf_.substr(0, headerEnd);
        size_t length = 0;
        for (auto& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (auto p = head.find("content-length:"); p != std::string::npos) length = std::stoul(head.substr(p + 15));
        bool close = head.find("connection: close") != std::string::npos;
        while (buf_.size() < headerEnd + 4 + length) {
            ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) {
                closeNow();
                return {};
            }
            buf_.append(chunk, static_cast<size_t>(n));
        }
        r.body = buf_.substr(headerEnd + 4, length);
        buf_.erase(0, headerEnd + 4 + length);
        if (close) closeNow();
        return r;
    }
    return {};
}

uint16_t freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

bool waitHealthy(uint16_t port, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        HttpConn c(port);
        if (c.get("/healthz").status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace popgrove::test
