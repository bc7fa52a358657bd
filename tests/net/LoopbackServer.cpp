#include "net/LoopbackServer.h"

#include <utility> // before Asio: g++ 12 needs std::exchange declared

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return out;
}

} // namespace

bool LoopbackServer::Request::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameName(h.first, name); });
}

std::string LoopbackServer::Request::Header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (sameName(k, name)) return v;
    return {};
}

std::string LoopbackServer::Request::Query(const std::string& name) const {
    const auto q = target.find('?');
    if (q == std::string::npos) return {};
    std::size_t pos = q + 1;
    while (pos <= target.size()) {
        const auto end = std::min(target.find('&', pos), target.size());
        const std::string pair = target.substr(pos, end - pos);
        const auto eq = pair.find('=');
        if (pair.substr(0, eq) == name) return eq == std::string::npos ? std::string() : percentDecoded(pair.substr(eq + 1));
        pos = end + 1;
    }
    return {};
}

struct LoopbackServer::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<Request> requests;
    Handler handler;
    std::vector<std::pair<std::string, Reply>> routes;

    // One connection: read the request, answer it (perhaps later), close.
    struct Connection : std::enable_shared_from_this<Connection> {
        Impl& owner;
        beast::tcp_stream stream;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;
        asio::steady_timer timer;

        Connection(Impl& o, tcp::socket socket) : owner(o), stream(std::move(socket)), timer(o.io) {}

        void Start() {
            auto self = shared_from_this();
            http::async_read(stream, buffer, request, [self](beast::error_code ec, std::size_t) {
                if (!ec) self->Answer();
            });
        }

        void Answer() {
            Request seen;
            seen.method = std::string(request.method_string());
            seen.target = std::string(request.target());
            seen.body = request.body();
            for (const auto& field : request) seen.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
            const Reply reply = owner.replyTo(seen);
            if (reply.hang) {
                // Held open until the server stops.
                timer.expires_at(asio::steady_timer::time_point::max());
                timer.async_wait([self = shared_from_this()](beast::error_code) {});
                return;
            }
            response.result(static_cast<http::status>(reply.status));
            response.version(11);
            response.set(http::field::content_type, reply.contentType);
            response.body() = reply.body;
            response.keep_alive(false);
            response.prepare_payload();
            timer.expires_after(std::chrono::milliseconds(reply.delayMs));
            timer.async_wait([self = shared_from_this()](beast::error_code ec) {
                if (ec) return;
                http::async_write(self->stream, self->response, [self](beast::error_code, std::size_t) {
                    beast::error_code ignored;
                    self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                });
            });
        }
    };

    Reply replyTo(const Request& seen) {
        std::lock_guard guard(mutex);
        requests.push_back(seen);
        if (handler) return handler(seen);
        Reply reply;
        reply.status = 404;
        for (const auto& [path, r] : routes)
            if (path == seen.Path()) reply = r;
        return reply;
    }

    void Accept() {
        acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            std::make_shared<Connection>(*this, std::move(socket))->Start();
            Accept();
        });
    }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    impl_->Accept();
    impl_->thread = std::thread([this] { impl_->io.run(); });
}

LoopbackServer::~LoopbackServer() {
    // Stopping drops every open connection with its pending work (a hanging answer never comes).
    impl_->io.stop();
    impl_->thread.join();
}

void LoopbackServer::SetHandler(Handler handler) {
    std::lock_guard guard(impl_->mutex);
    impl_->handler = std::move(handler);
}

void LoopbackServer::Route(const std::string& path, Reply reply) {
    std::lock_guard guard(impl_->mutex);
    impl_->routes.emplace_back(path, std::move(reply));
}

int LoopbackServer::port() const { return impl_->acceptor.local_endpoint().port(); }

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    std::lock_guard guard(impl_->mutex);
    return impl_->requests;
}

std::size_t LoopbackServer::Count() const {
    std::lock_guard guard(impl_->mutex);
    return impl_->requests.size();
}
