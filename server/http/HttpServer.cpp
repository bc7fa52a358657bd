// The only file that includes Beast (each one costs ~20 s of compile).
#include "http/HttpServer.h"

#include <utility> // before asio: Boost 1.74 with g++ 12 needs std::exchange declared first

#include <boost/asio.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <spdlog/spdlog.h>

#include <pthread.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>

namespace popgrove::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;

namespace {

// Set once before each read, so it covers both the wait for a request and the arrival of all its
// bytes.
constexpr auto kIdleTimeout = std::chrono::seconds(75);
constexpr auto kWriteTimeout = std::chrono::seconds(30);
// Near the total cap (this share of it), connections idle for longer than kShedIdleAfter are closed.
constexpr double kNearCap = 0.9;
constexpr int64_t kShedIdleAfterMs = 2000;
constexpr auto kSweepEvery = std::chrono::milliseconds(250);
constexpr auto kLogEvery = std::chrono::seconds(10);
constexpr auto kAcceptBackoffMin = std::chrono::milliseconds(20);
constexpr auto kAcceptBackoffMax = std::chrono::milliseconds(1000);

// The steady clock keeps idle ages right when the wall clock is changed; the values mean nothing
// outside this process.
int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Hands the request to the handler and resumes the coroutine on its own executor with the answer.
template <typename Token> auto asyncHandle(HttpHandler& h, HttpRequest req, Token&& token) {
    return asio::async_initiate<Token, void(HttpResponse)>(
        [&h](auto handler, HttpRequest r) {
            using H = decltype(handler);
            // The completion handler can only be moved, so a shared pointer lets the callback
            // below be copied.
            auto shared = std::make_shared<H>(std::move(handler));
            // Keeps the worker's run() from returning for lack of work while the answer is still
            // being prepared elsewhere.
            auto work = std::make_shared<asio::executor_work_guard<asio::associated_executor_t<H>>>(
                asio::get_associated_executor(*shared));
            h.handle(std::move(r), [shared, work](HttpResponse resp) {
                // Posting resumes the session on its own worker thread, whichever thread answers,
                // and not inside h.handle even when the answer comes at once. The callback must be
                // called once: the stored handler is moved along with the response and the session
                // waits until then.
                asio::post(work->get_executor(),
                           [shared, work, resp = std::move(resp)]() mutable { (*shared)(std::move(resp)); });
            });
        },
        token, std::move(req));
}

// A condition logged at most once per interval, with how often it happened meanwhile.
class OncePerInterval {
public:
    // The count to report when the line is due now (the first time, then once per interval), else 0.
    uint64_t due() {
        // The count includes the present call: the first returns 1, five more within the interval
        // return 0, and the next one after it returns 6.
        std::lock_guard lock(mu_);
        ++count_;
        const auto now = std::chrono::steady_clock::now();
        if (logged_ && now - last_ < kLogEvery) return 0;
        logged_ = true;
        last_ = now;
        return std::exchange(count_, 0);
    }

private:
    std::mutex mu_;
    std::chrono::steady_clock::time_point last_{};
    bool logged_ = false;
    uint64_t count_ = 0;
};

// A parse failure of the request itself, which deserves an answer (not the peer going away).
bool malformedRequest(const boost::system::error_code& ec) {
    // Compares categories so that the parser's own errors are told from socket errors such as a
    // reset or a timeout.
    return ec.category() == http::make_error_code(http::error::bad_value).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

} // namespace

// Each worker runs one io_context on one thread with its own acceptor on the shared port, so a
// connection stays on the thread that accepted it. Threads meet only in the address table under
// tableMu, in atomics, and through work posted to a worker's io_context.
struct HttpServer::Impl {
    struct Worker;
    // One connection, shared by its coroutine, its worker's set and the address table. `stream` is
    // touched only on its worker's thread; the flags are read by other threads choosing whom to shed.
    struct Conn {
        Worker* worker = nullptr;
        beast::tcp_stream* stream = nullptr; // null once the session ended
        std::string address;
        std::atomic<bool> idle{true};
        std::atomic<int64_t> idleSince{0};
        // Marks a connection already chosen for closing, so that it is not picked again for
        // another newcomer.
        std::atomic<bool> shedding{false};
        // List iterators stay valid while other entries come and go, so release() can erase
        // without a search.
        std::list<std::shared_ptr<Conn>>::iterator at; // in its address's list
    };
    struct Worker {
        // Declared first and so destroyed last, after the acceptor that refers to it. The hint 1
        // says that one thread runs it.
        asio::io_context io{1};
        std::optional<tcp::acceptor> acceptor;
        std::set<std::shared_ptr<Conn>> conns; // touched only on this worker's thread
        std::thread thread;
        // Set once run() has returned, which gives stop() something it can wait on with a
        // deadline; a thread's join has none.
        std::promise<void> ended;
    };

    Options opts;
    HttpHandler& handler;
    std::vector<std::unique_ptr<Worker>> workers;
    std::atomic<bool> stopping{false};
    bool started = false;
    ConnectionStats stats;

    // Every open connection by client address, oldest first; taken on accept and close only.
    std::mutex tableMu;
    std::unordered_map<std::string, std::list<std::shared_ptr<Conn>>> byAddress;
    size_t total = 0;
    OncePerInterval logAddressCap, logTotalCap, logNearCap, logAccept;

    Impl(Options o, HttpHandler& h) : opts(std::move(o)), handler(h) {}

    // With maxConnections 1000 sweeping starts at 900 open connections.
    size_t nearCap() const { return static_cast<size_t>(kNearCap * opts.maxConnections); }

    // Closes `c` on its own thread if it is still idle then (it may have started a request meanwhile).
    void shed(const std::shared_ptr<Conn>& c) {
        // Set before posting, while admit() holds tableMu, so the next admit() already passes over
        // this connection.
        c->shedding = true;
        asio::post(c->worker->io, [this, c] {
            boost::system::error_code ec;
            // By the time this runs the session may have ended or read a request; clearing the
            // flag lets the connection be chosen again later.
            if (!c->stream || !c->idle) {
                c->shedding = false;
                return;
            }
            stats.shed.fetch_add(1, std::memory_order_relaxed);
            // The pending read then fails and the session ends through its usual exit, which calls
            // release(). Until that happens the victim still counts in `total`, so the number can
            // briefly stand above the cap.
            c->stream->socket().close(ec);
        });
    }

    // Takes the oldest connection that is idle, not the one idle the longest. The caller holds
    // tableMu, which guards the list.
    static std::shared_ptr<Conn> firstIdle(const std::list<std::shared_ptr<Conn>>& list) {
        for (const auto& c : list)
            if (c->idle && !c->shedding) return c;
        return nullptr;
    }

    // Files a new connection, making room over a cap; null when it must be refused.
    std::shared_ptr<Conn> admit(Worker& w, std::string address) {
        std::lock_guard lock(tableMu);
        // Creates an empty list for an unknown address, which the refusal path below has to erase
        // again.
        auto& mine = byAddress[address];
        std::shared_ptr<Conn> victim;
        bool over = false;
        // A cap of zero or less turns the limit per address off.
        if (opts.maxConnectionsPerAddress > 0 && mine.size() >= static_cast<size_t>(opts.maxConnectionsPerAddress)) {
            over = true;
            victim = firstIdle(mine);
            if (auto n = logAddressCap.due())
                spdlog::warn("[http] a client address holds its cap of {} connections: its idle ones make room for "
                             "its new ones, the rest are refused ({} times since the last line)",
                             opts.maxConnectionsPerAddress, n);
        } else if (total >= static_cast<size_t>(opts.maxConnections)) {
            over = true;
            // The newcomer's own address gives way first; only when it has no idle connection does
            // the address with the most connections lose one.
            victim = firstIdle(mine);
            if (!victim) {
                // With lists of 3, 8 and 8 the first 8 met is chosen, as a later list must be
                // strictly longer. Only that list is searched, so if all its connections are busy
                // the newcomer is refused.
                const std::list<std::shared_ptr<Conn>>* heaviest = nullptr;
                for (const auto& [a, list] : byAddress)
                    if (!heaviest || list.size() > heaviest->size()) heaviest = &list;
                if (heaviest) victim = firstIdle(*heaviest);
            }
            if (auto n = logTotalCap.due())
                spdlog::warn("[http] {} connections open, the cap: idle ones make room for new ones, the rest are "
                             "refused ({} times since the last line)",
                             total, n);
        }
        if (over && !victim) {
            if (mine.empty()) byAddress.erase(address);
            stats.refused.fetch_add(1, std::memory_order_relaxed);
            return nullptr;
        }
        if (victim) shed(victim);
        auto c = std::make_shared<Conn>();
        c->worker = &w;
        c->address = std::move(address);
        c->idleSince = steadyMs();
        mine.push_back(c);
        c->at = std::prev(mine.end());
        ++total;
        stats.open.store(total, std::memory_order_relaxed);
        return c;
    }

    // Called once by each session as its last step; it undoes what admit() filed, and drops an
    // address with its last connection so the table does not keep growing.
    void release(const std::shared_ptr<Conn>& c) {
        std::lock_guard lock(tableMu);
        auto it = byAddress.find(c->address);
        if (it == byAddress.end()) return;
        it->second.erase(c->at);
        if (it->second.empty()) byAddress.erase(it);
        --total;
        stats.open.store(total, std::memory_order_relaxed);
    }

    awaitable<void> session(Worker& w, std::shared_ptr<Conn> conn, tcp::socket sock) {
        beast::tcp_stream stream(std::move(sock));
        // Outlives the loop's rounds because a read may take in the start of the next request; the
        // parser, in contrast, serves a single message and is made anew.
        beast::flat_buffer buf;
        conn->stream = &stream;
        w.conns.insert(conn);
        boost::system::error_code ec;
        for (;;) {
            if (stopping) break;
            http::request_parser<http::string_body> parser;
            parser.body_limit(opts.maxBodyBytes);
            parser.header_limit(16 * 1024);
            conn->idleSince = steadyMs();
            // Stays true until a whole request has been read, so a connection still sending one
            // counts as idle to shed(), the sweep and stop().
            conn->idle = true;
            stream.expires_after(kIdleTimeout);
            // Errors land in `ec` instead of being thrown; a timeout, a peer leaving and a close
            // by shed(), the sweep or stop() all come out here.
            co_await http::async_read(stream, buf, parser, asio::redirect_error(use_awaitable, ec));
            conn->idle = false;
            // After a failed parse the start of the next request is unknown, so the connection is
            // answered once and closed.
            if (ec == http::error::body_limit || ec == http::error::header_limit || (ec && malformedRequest(ec))) {
                const auto status = ec == http::error::body_limit     ? http::status::payload_too_large
                                    : ec == http::error::header_limit ? http::status::request_header_fields_too_large
                                                                      : http::status::bad_request;
                // Uses HTTP/1.1 because the request's own version may not have been read.
                http::response<http::string_body> res{status, 11};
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
            const bool head = req.method() == http::verb::head;
            HttpRequest r;
            r.method = std::string(req.method_string());
            r.target = std::string(req.target());
            r.session = std::string(req["X-Session"]);
            r.body = std::move(req.body());
            const bool keepAlive = req.keep_alive();
            const unsigned version = req.version();
            // The handler may take as long as it needs; the write that follows sets its own
            // deadline.
            stream.expires_never();
            HttpResponse resp = co_await asyncHandle(handler, std::move(r), use_awaitable);
            http::response<http::string_body> res{static_cast<http::status>(resp.status), version};
            res.set(http::field::content_type, resp.contentType);
            // While stopping, the answer itself tells the client that the connection will close.
            res.keep_alive(keepAlive && !stopping);
            res.body() = std::move(resp.body);
            res.prepare_payload();
            stream.expires_after(kWriteTimeout);
            if (head) {
                // The header of the GET answer, its length included, and no body.
                http::response<http::empty_body> hres{res.result(), version};
                // Copies the Content-Length that prepare_payload worked out for the full body;
                // preparing the empty response instead would announce no body.
                hres.base() = res.base();
                http::response_serializer<http::empty_body> sr{hres};
                sr.split(true);
                co_await http::async_write_header(stream, sr, asio::redirect_error(use_awaitable, ec));
            } else {
                co_await http::async_write(stream, res, asio::redirect_error(use_awaitable, ec));
            }
            if (ec || !res.keep_alive()) break;
        }
        // The connection leaves the set before its stream pointer is cleared, so every member of
        // `conns` has a stream. The pointer must be cleared before this frame ends, since the
        // stream lives in it and a posted shed() may still look.
        w.conns.erase(conn);
        conn->stream = nullptr;
        stream.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream.socket().close(ec);
        release(conn);
    }

    // Near the total cap, closes this worker's connections that have been idle for a while.
    awaitable<void> sweepLoop(Worker& w) {
        asio::steady_timer t(w.io);
        for (;;) {
            boost::system::error_code ec;
            t.expires_after(kSweepEvery);
            co_await t.async_wait(asio::redirect_error(use_awaitable, ec));
            if (ec || stopping) co_return;
            if (stats.open.load(std::memory_order_relaxed) < nearCap()) continue;
            // At steady time 10000 this is 8000: a connection idle since 7500 is closed, one idle
            // since 8500 stays.
            const int64_t before = steadyMs() - kShedIdleAfterMs;
            size_t n = 0;
            // Closing a socket only queues the end of its read, so no session can erase itself
            // from the set during this loop.
            for (const auto& c : w.conns)
                if (c->idle && !c->shedding && c->idleSince < before) {
                    c->shedding = true;
                    c->stream->socket().close(ec);
                    ++n;
                }
            stats.shed.fetch_add(n, std::memory_order_relaxed);
            if (n > 0)
                if (auto times = logNearCap.due())
                    spdlog::warn("[http] near the connection cap of {}: closing connections idle for over {} ms ({} "
                                 "sweeps since the last line)",
                                 opts.maxConnections, kShedIdleAfterMs, times);
        }
    }

    awaitable<void> acceptLoop(Worker& w) {
        auto backoff = kAcceptBackoffMin;
        for (;;) {
            boost::system::error_code ec;
            tcp::socket sock = co_await w.acceptor->async_accept(asio::redirect_error(use_awaitable, ec));
            if (ec) {
                // stop() closes the acceptor, which fails the pending accept and ends this loop.
                if (!w.acceptor->is_open() || stopping) co_return;
                // Out of descriptors and similar: back off, longer each time, instead of spinning.
                if (auto n = logAccept.due())
                    spdlog::warn("[http] accept: {} ({} times since the last line); backing off", ec.message(), n);
                asio::steady_timer t(w.io, backoff);
                co_await t.async_wait(asio::redirect_error(use_awaitable, ec));
                // Waits run 20, 40, 80, 160, 320, 640 and then 1000 ms, until an accept succeeds
                // and resets them.
                backoff = std::min(backoff * 2, kAcceptBackoffMax);
                continue;
            }
            backoff = kAcceptBackoffMin;
            auto peer = sock.remote_endpoint(ec);
            if (ec) continue; // gone already
            // From here the connection is in the table, and the session started below is what
            // takes it out again.
            auto conn = admit(w, peer.address().to_string());
            if (!conn) {
                sock.close(ec);
                continue;
            }
            // Sends small answers at once instead of holding them back for an acknowledgement; a
            // failure here is ignored.
            sock.set_option(tcp::no_delay(true), ec);
            asio::co_spawn(w.io, session(w, std::move(conn), std::move(sock)), asio::detached);
        }
    }

    // Our own acceptors share the port through SO_REUSEPORT, which would as well let a second server
    // join it unnoticed: a plain bind first tells whether anyone holds the port.
    static void refuseBusyPort(const tcp::endpoint& ep) {
        // With port 0 the system picks a free port, so there is nothing to probe.
        if (ep.port() == 0) return;
        asio::io_context io;
        tcp::acceptor probe(io);
        boost::system::error_code ec;
        probe.open(ep.protocol(), ec);
        // Lets the probe pass over connections of an earlier run still in TIME_WAIT, while a live
        // listener still makes the bind fail. The probe closes on return, before the real
        // acceptors bind.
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
        // Has to be set before bind, and on every socket that shares the port.
        int one = 1;
        if (::setsockopt(w.acceptor->native_handle(), SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0)
            throw std::runtime_error("SO_REUSEPORT is not available");
        w.acceptor->bind(ep);
        w.acceptor->listen(asio::socket_base::max_listen_connections);
    }
};

// The handler is kept by reference and must outlive the server.
HttpServer::HttpServer(Options opts, HttpHandler& handler) : impl_(std::make_unique<Impl>(std::move(opts), handler)) {}

HttpServer::~HttpServer() { stop(1000); }

// Opens every acceptor before starting a thread, so a failed bind throws while no worker is
// running. The host must be a numeric address, as make_address does not resolve names.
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
        // Spawned before the thread starts, so run() finds work and does not return at once.
        asio::co_spawn(w->io, m.acceptLoop(*w), asio::detached);
        asio::co_spawn(w->io, m.sweepLoop(*w), asio::detached);
        Impl::Worker* wp = w.get();
        w->thread = std::thread([wp] {
            pthread_setname_np(pthread_self(), "http");
            // An exception leaving a thread function would end the process; here it ends one
            // worker, and `ended` is set either way so that stop() need not wait out the grace
            // period.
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
    // Set before the closes are posted, so that loops woken by them see it and end.
    m.stopping = true;
    for (auto& w : m.workers) {
        Impl::Worker* wp = w.get();
        // Posted because `conns` and the streams belong to the worker's thread. Busy connections
        // are left alone: they finish their answer and then close.
        asio::post(w->io, [wp] {
            boost::system::error_code ec;
            if (wp->acceptor) wp->acceptor->close(ec);
            for (const auto& c : wp->conns)
                if (c->idle && c->stream) c->stream->socket().close(ec);
        });
    }
    // One deadline for all workers, so the whole wait is graceMs and not graceMs for each. A
    // worker's run() returns only after its sweep loop has woken and seen `stopping`, up to 250 ms
    // later.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    for (auto& w : m.workers) {
        if (w->ended.get_future().wait_until(deadline) != std::future_status::ready) {
            spdlog::warn("[http] requests still open after the grace period; closing them");
            // Makes run() return with sessions still suspended, so the join below does not wait
            // for them.
            w->io.stop();
        }
        w->thread.join();
    }
    m.workers.clear();
}

const ConnectionStats& HttpServer::stats() const { return impl_->stats; }

} // namespace popgrove::server
