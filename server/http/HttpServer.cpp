// The only file that includes Beast (each one costs ~20 s of compile).
#include "http/HttpServer.h"

#include <utility> // before asio: Boost 1.74 with g++ 12 needs std::exchange declared first

#include <boost/asio.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <spdlog/spdlog.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <set>
#include <thread>

namespace popgrove::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;

namespace {

constexpr auto kIdleTimeout = std::chrono::seconds(75);
constexpr auto kWriteTimeout = std::chrono::seconds(30);

// Hands the request to the handler and resumes the coroutine on its own executor with the answer.
template <typename Token> auto asyncHandle(HttpHandler& h, HttpRequest req, Token&& token) {
    return asio::async_initiate<Token, void(HttpResponse)>(
        [&h](auto handler, HttpRequest r) {
            using H = decltype(handler);
            auto shared = std::make_shared<H>(std::move(handler));
            auto work = std::make_shared<asio::executor_work_guard<asio::associated_executor_t<H>>>(
                asio::get_associated_executor(*shared));
            h.handle(std::move(r), [shared, work](HttpResponse resp) {
                asio::post(work->get_executor(),
                           [shared, work, resp = std::move(resp)]() mutable { (*shared)(std::move(resp)); });
            });
        },
        token, std::move(req));
}

struct SessionState {
    beast::tcp_stream* stream = nullptr;
    bool idle = true;
};

} // namespace

struct HttpServer::Impl {
    struct Worker {
        asio::io_context io{1};
        std::optional<tcp::acceptor> acceptor;
        std::set<SessionState*> sessions; // touched only on this worker's thread
        std::thread thread;
        std::promise<void> ended;
    };

    Options opts;
    HttpHandler& handler;
    std::vector<std::unique_ptr<Worker>> workers;
    std::atomic<bool> stopping{false};
    bool started = false;

    Impl(Options o, HttpHandler& h) : opts(std::move(o)), handler(h) {}

    awaitable<void> session(Worker& w, tcp::socket sock) {
        beast::tcp_stream stream(std::move(sock));
        beast::flat_buffer buf;
        SessionState st;
        st.stream = &stream;
        w.sessions.insert(&st);
        boost::system::error_code ec;
        for (;;) {
            if (stopping) break;
            http::request_parser<http::string_body> parser;
            parser.body_limit(opts.maxBodyBytes);
            parser.header_limit(16 * 1024);
            st.idle = true;
            stream.expires_after(kIdleTimeout);
            co_await http::async_read(stream, buf, parser, asio::redirect_error(use_awaitable, ec));
            st.idle = false;
            if (ec == http::error::body_limit) {
                http::response<http::string_body> res{http::status::payload_too_large, 11};
                res.set(http::field::content_type, "application/json");
                res.keep_alive(false);
                res.body() = R"({"success":false})";
                res.prepare_payload();
                stream.expires_after(kWriteTimeout);
                co_await http::async_write(stream, res, asio::redirect_error(use_awaitable, ec));
                break;
            }
            if (ec) break;
            auto& req = parser.get();
            HttpRequest r;
            r.method = std::string(req.method_string());
            r.target = std::string(req.target());
            r.session = std::string(req["X-Session"]);
            r.body = std::move(req.body());
            const bool keepAlive = req.keep_alive();
            const unsigned version = req.version();
            stream.expires_never();
            HttpResponse resp = co_await asyncHandle(handler, std::move(r), use_awaitable);
            http::response<http::string_body> res{static_cast<http::status>(resp.status), version};
            res.set(http::field::content_type, resp.contentType);
            res.keep_alive(keepAlive && !stopping);
            res.body() = std::move(resp.body);
            res.prepare_payload();
            stream.expires_after(kWriteTimeout);
            co_await http::async_write(stream, res, asio::redirect_error(use_awaitable, ec));
            if (ec || !res.keep_alive()) break;
        }
        w.sessions.erase(&st);
        stream.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream.socket().close(ec);
    }

    awaitable<void> acceptLoop(Worker& w) {
        for (;;) {
            boost::system::error_code ec;
            tcp::socket sock = co_await w.acceptor->async_accept(asio::redirect_error(use_awaitable, ec));
            if (ec) {
                if (!w.acceptor->is_open() || stopping) co_return;
                // Out of descriptors and similar: back off instead of spinning.
                spdlog::warn("[http] accept: {}", ec.message());
                asio::steady_timer t(w.io, std::chrono::milliseconds(20));
                co_await t.async_wait(asio::redirect_error(use_awaitable, ec));
                continue;
            }
            sock.set_option(tcp::no_delay(true), ec);
            asio::co_spawn(w.io, session(w, std::move(sock)), asio::detached);
        }
    }

    // Our own acceptors share the port through SO_REUSEPORT, which would as well let a second server
    // join it unnoticed: a plain bind first tells whether anyone holds the port.
    static void refuseBusyPort(const tcp::endpoint& ep) {
        if (ep.port() == 0) return;
        asio::io_context io;
        tcp::acceptor probe(io);
        boost::system::error_code ec;
        probe.open(ep.protocol(), ec);
        if (!ec) probe.set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec) probe.bind(ep, ec);
        if (ec == asio::error::address_in_use)
            throw std::runtime_error(fmt::format("{}:{} is already in use by another process: refusing to share it",
                                                 ep.address().to_string(), ep.port()));
        if (ec)
            throw std::runtime_error(
                fmt::format("cannot bind {}:{}: {}", ep.address().to_string(), ep.port(), ec.message()));
    }

    void openAcceptor(Worker& w, const tcp::endpoint& ep) {
        w.acceptor.emplace(w.io);
        w.acceptor->open(ep.protocol());
        w.acceptor->set_option(asio::socket_base::reuse_address(true));
        int one = 1;
        if (::setsockopt(w.acceptor->native_handle(), SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0)
            throw std::runtime_error("SO_REUSEPORT is not available");
        w.acceptor->bind(ep);
        w.acceptor->listen(asio::socket_base::max_listen_connections);
    }
};

HttpServer::HttpServer(Options opts, HttpHandler& handler) : impl_(std::make_unique<Impl>(std::move(opts), handler)) {}

HttpServer::~HttpServer() { stop(1000); }

uint16_t HttpServer::start() {
    auto& m = *impl_;
    int n = std::max(1, m.opts.threads);
    tcp::endpoint ep(asio::ip::make_address(m.opts.host), m.opts.port);
    Impl::refuseBusyPort(ep);
    for (int i = 0; i < n; ++i) {
        auto w = std::make_unique<Impl::Worker>();
        m.openAcceptor(*w, ep);
        if (i == 0) ep.port(w->acceptor->local_endpoint().port()); // port 0: the others join the one chosen
        m.workers.push_back(std::move(w));
    }
    for (auto& w : m.workers) {
        asio::co_spawn(w->io, m.acceptLoop(*w), asio::detached);
        Impl::Worker* wp = w.get();
        w->thread = std::thread([wp] {
            try {
                wp->io.run();
            } catch (const std::exception& e) {
                spdlog::error("[http] worker stopped: {}", e.what());
            }
            wp->ended.set_value();
        });
    }
    m.started = true;
    return ep.port();
}

void HttpServer::stop(int graceMs) {
    auto& m = *impl_;
    if (!m.started) return;
    m.started = false;
    m.stopping = true;
    for (auto& w : m.workers) {
        Impl::Worker* wp = w.get();
        asio::post(w->io, [wp] {
            boost::system::error_code ec;
            if (wp->acceptor) wp->acceptor->close(ec);
            for (auto* s : wp->sessions)
                if (s->idle) s->stream->socket().close(ec);
        });
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    for (auto& w : m.workers) {
        if (w->ended.get_future().wait_until(deadline) != std::future_status::ready) {
            spdlog::warn("[http] requests still open after the grace period; closing them");
            w->io.stop();
        }
        w->thread.join();
    }
    m.workers.clear();
}

} // namespace popgrove::server
