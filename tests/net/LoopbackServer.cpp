#include "net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

} // namespace

bool LoopbackServer::Request::HasHeader(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (lower(k) == lower(name)) return true;
    return false;
}

std::string LoopbackServer::Request::Header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (lower(k) == lower(name)) return v;
    return {};
}

LoopbackServer::LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("bind/listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard guard(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    acceptor_.join();
    ::close(listenFd_);
    std::vector<std::thread> threads;
    {
        std::lock_guard guard(mutex_);
        threads.swap(connections_);
    }
    for (auto& t : threads) t.join();
}

void LoopbackServer::SetHandler(Handler handler) {
    std::lock_guard guard(mutex_);
    handler_ = std::move(handler);
}

void LoopbackServer::Route(const std::string& path, Reply reply) {
    std::lock_guard guard(mutex_);
    routes_.emplace_back(path, std::move(reply));
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    std::lock_guard guard(mutex_);
    return requests_;
}

std::size_t LoopbackServer::Count() const {
    std::lock_guard guard(mutex_);
    return requests_.size();
}

void LoopbackServer::acceptLoop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard guard(mutex_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int fd) {
    std::string in;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    size_t want = 0;
    auto readMore = [&] {
        pollfd p{fd, POLLIN, 0};
        while (!stop_) {
            int r = ::poll(&p, 1, 50);
            if (r < 0) return false;
            if (r == 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            in.append(buf, static_cast<size_t>(n));
            return true;
        }
        return false;
    };
    while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos)
        if (!readMore()) return (void)::close(fd);

    Request req;
    size_t lineEnd = in.find("\r\n");
    std::string first = in.substr(0, lineEnd);
    size_t s1 = first.find(' '), s2 = first.rfind(' ');
    req.method = first.substr(0, s1);
    req.target = first.substr(s1 + 1, s2 - s1 - 1);
    size_t pos = lineEnd + 2;
    while (pos < headerEnd) {
        size_t e = in.find("\r\n", pos);
        std::string line = in.substr(pos, e - pos);
        size_t colon = line.find(':');
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        req.headers.emplace_back(line.substr(0, colon), value);
        pos = e + 2;
    }
    if (std::string cl = req.Header("Content-Length"); !cl.empty()) want = std::stoul(cl);
    while (in.size() < headerEnd + 4 + want)
        if (!readMore()) return (void)::close(fd);
    req.body = in.substr(headerEnd + 4, want);

    Reply reply;
    reply.status = 404;
    {
        std::lock_guard guard(mutex_);
        requests_.push_back(req);
        if (handler_) {
            reply = handler_(req);
        } else {
            for (const auto& [path, r] : routes_)
                if (path == req.Path()) reply = r;
        }
    }
    if (reply.hang || reply.delayMs > 0) {
        std::unique_lock lock(mutex_);
        auto limit = reply.hang ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(reply.delayMs);
        stopped_.wait_for(lock, limit, [this] { return stop_.load(); });
        if (reply.hang) return (void)::close(fd);
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n" +
                      "Content-Type: " + reply.contentType + "\r\nContent-Length: " +
                      std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    size_t sent = 0;
    while (sent < out.size()) {
        ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}
