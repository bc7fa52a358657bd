// A small HTTP/1.1 server on 127.0.0.1 for the request-layer tests: records every request as it
// arrived on the wire (method, target, headers, body) and answers from a handler — a status, a
// body, an optional delay, or no answer at all until it is stopped. One connection per request.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackServer {
public:
    struct Request {
        std::string method, target, body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool HasHeader(const std::string& name) const;
        std::string Header(const std::string& name) const;  // empty when absent
        std::string Path() const { return target.substr(0, target.find('?')); }
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        int delayMs = 0;
        bool hang = false;  // never answer (until the server stops)
    };
    using Handler = std::function<Reply(const Request&)>;

    LoopbackServer();
    ~LoopbackServer();

    // Answers every request; the default answers 404.
    void SetHandler(Handler handler);
    // Convenience: a JSON body for one path (query ignored), 404 elsewhere.
    void Route(const std::string& path, Reply reply);

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    std::vector<Request> Requests() const;
    std::size_t Count() const;

private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::vector<std::thread> connections_;
    std::vector<Request> requests_;
    Handler handler_;
    std::vector<std::pair<std::string, Reply>> routes_;
};
