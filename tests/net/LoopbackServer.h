// A small HTTP/1.1 server on 127.0.0.1 for the request-layer tests (Boost.Beast, one I/O thread):
// records every request as it arrived (method, target, headers, body) and answers from a handler —
// a status, a body, an optional delay, or no answer at all until it is stopped. One connection per
// request. The handler runs on the server's thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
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
        // The decoded value of a query parameter; empty when absent.
        std::string Query(const std::string& name) const;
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
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Answers every request; the default answers 404.
    void SetHandler(Handler handler);
    // Convenience: a JSON body for one path (query ignored), 404 elsewhere.
    void Route(const std::string& path, Reply reply);

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port()); }
    int port() const;
    std::vector<Request> Requests() const;
    std::size_t Count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
