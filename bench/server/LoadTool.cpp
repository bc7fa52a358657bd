// popgrove-server-load: drives a realistic mix of the game's messages (login, save, add-coin of
// several kinds, withdrawal, config, time) over N keep-alive connections on loopback for a bounded
// time, and reports requests/s and p50/p99 per endpoint. By default closed loop: each connection
// sends its next request as soon as the answer arrives (latency is then connections / throughput).
// `--rate R` paces the connections to R requests/s in all, each on its own schedule, and measures from
// the scheduled time, so a late answer also counts against the requests that had to wait for it.
// `--static PATH` instead GETs one path, to measure a static-file server as the reference.
// `--flood N` holds N idle connections from another loopback address (`--flood-from`) open while the
// mix runs, reopening each one the server closes: the mix's latency with and without it compares.
// `--mix addcoin` sends only add-coin requests (of the mix's kinds). `--free-ports N` prints N ports
// free on loopback and exits, so that runs side by side do not share one. `--ports A,B,...` spreads
// the connections over several servers (connection i on the i-th port, round robin).
// Failures (HTTP errors, connections the server dropped) are counted and reported, never fatal.
#include "engine/crypto/AES.h"
#include "protocol/Credits.h"
#include "protocol/Paths.h"
#include "protocol/Records.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

using json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    uint16_t port = 8080;
    std::vector<uint16_t> ports; // several servers instead of --port
    int connections = 64;
    double seconds = 10;
    int threads = 4;
    std::string staticPath;
    double rate = 0; // requests/s over all connections; 0: closed loop
    std::string key = "e4c07b19f25ad863b1e0f74c29d5a6b8";
    std::string prefix; // the server's pathPrefix
    int flood = 0;      // idle connections held open from floodFrom during the run
    std::string floodFrom = "127.0.0.2";
    std::string mix = "game"; // or "addcoin"
};

enum Ep { Login, Save, AddCoin, Withdrawal, Config, Time, Static, EpCount };
const char* kNames[] = {"login", "save", "addcoin", "withdrawal", "config", "time", "static"};

int connectTo(uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// Opens `n` connections from another loopback address that never send anything, keeping each one
// reopened when the server closes it, until `end`: a flood of idle connections from one client.
void holdIdle(uint16_t port, const std::string& from, int n, Clock::time_point end, std::atomic<uint64_t>& opened) {
    sockaddr_in src{}, dst{};
    src.sin_family = dst.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &src.sin_addr);
    dst.sin_port = htons(port);
    dst.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int ep = ::epoll_create1(0);
    auto open = [&] {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd < 0) return;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0) {
            ::close(fd);
            return;
        }
        ::connect(fd, reinterpret_cast<sockaddr*>(&dst), sizeof dst);
        epoll_event ev{};
        ev.events = EPOLLRDHUP | EPOLLHUP | EPOLLERR;
        ev.data.fd = fd;
        ::epoll_ctl(ep, EPOLL_CTL_ADD, fd, &ev);
        opened.fetch_add(1, std::memory_order_relaxed);
    };
    for (int i = 0; i < n; ++i) open();
    std::vector<epoll_event> evs(1024);
    while (Clock::now() < end) {
        int k = ::epoll_wait(ep, evs.data(), static_cast<int>(evs.size()), 50);
        for (int i = 0; i < k; ++i) {
            ::close(evs[static_cast<size_t>(i)].data.fd); // closed by the server: open another
            open();
        }
    }
    ::close(ep); // the process exit closes the rest
}

// Blocking request on a fresh or kept socket; used only for the set-up logins.
std::string blockingPost(int fd, const std::string& req) {
    ::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    std::string buf;
    char chunk[65536];
    for (;;) {
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return {};
        buf.append(chunk, static_cast<size_t>(n));
        auto he = buf.find("\r\n\r\n");
        if (he == std::string::npos) continue;
        auto cl = buf.find("Content-Length: ");
        if (cl == std::string::npos) cl = buf.find("content-length: ");
        size_t len = cl == std::string::npos ? 0 : std::stoul(buf.substr(cl + 16));
        if (buf.size() >= he + 4 + len) return buf.substr(he + 4, len);
    }
}

std::string httpRequest(const char* method, const std::string& path, const std::string& body,
                        const std::string& session) {
    std::string r =
        std::string(method) + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!session.empty()) r += "X-Session: " + session + "\r\n";
    r += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return r;
}

struct Conn {
    int fd = -1;
    std::string uid, token, wechatId;
    std::string out;
    size_t sent = 0;
    std::string in;
    Ep ep = Time;
    Clock::time_point start;
    Clock::time_point due; // paced: when the next request is scheduled
    bool waiting = false;  // paced: answered, next request not yet due
    uint64_t seq = 0;
};

struct Stats {
    std::vector<std::vector<uint32_t>> micros = std::vector<std::vector<uint32_t>>(EpCount);
    std::vector<uint64_t> refused = std::vector<uint64_t>(EpCount, 0);
    uint64_t errors = 0;
    uint64_t dropped = 0; // connections closed under a request
};

class Worker {
public:
    Worker(const Options& o, int id, std::vector<Conn> conns)
        : o_(o), rng_(static_cast<uint64_t>(id) * 7919 + 1), conns_(std::move(conns)) {}

    void run(Clock::time_point end) {
        int ep = ::epoll_create1(0);
        const bool paced = o_.rate > 0;
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(paced ? static_cast<double>(o_.connections) / o_.rate : 0));
        const auto begin = Clock::now();
        for (size_t i = 0; i < conns_.size(); ++i) {
            epoll_event ev{};
            ev.events = EPOLLIN | EPOLLOUT | EPOLLET;
            ev.data.u64 = i;
            ::epoll_ctl(ep, EPOLL_CTL_ADD, conns_[i].fd, &ev);
            if (paced) {
                // Spread the first requests over one interval so that the connections do not fire together.
                conns_[i].due = begin + interval * static_cast<int64_t>(rng_() % 1000) / 1000;
                conns_[i].waiting = true;
            } else {
                next(conns_[i]);
                flush(conns_[i]);
            }
        }
        std::vector<epoll_event> evs(256);
        char chunk[65536];
        while (Clock::now() < end) {
            if (paced) {
                const auto now = Clock::now();
                for (auto& c : conns_)
                    if (c.fd >= 0 && c.waiting && c.due <= now) {
                        c.waiting = false;
                        next(c);
                        c.start = c.due;
                        flush(c);
                    }
            }
            int n = ::epoll_wait(ep, evs.data(), static_cast<int>(evs.size()), paced ? 1 : 50);
            for (int k = 0; k < n; ++k) {
                Conn& c = conns_[evs[static_cast<size_t>(k)].data.u64];
                if (evs[static_cast<size_t>(k)].events & EPOLLOUT) flush(c);
                if (c.fd < 0 || !(evs[static_cast<size_t>(k)].events & EPOLLIN)) continue;
                bool lost = false;
                for (;;) {
                    ssize_t r = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
                    if (r == 0 || (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) lost = true;
                    if (r <= 0) break;
                    c.in.append(chunk, static_cast<size_t>(r));
                }
                while (complete(c)) {
                    if (Clock::now() >= end) break;
                    if (paced) {
                        c.due += interval;
                        c.waiting = true;
                        break;
                    }
                    next(c);
                    flush(c);
                }
                if (lost) {
                    // The request in flight failed; the connection leaves the run.
                    ++stats.dropped;
                    ::epoll_ctl(ep, EPOLL_CTL_DEL, c.fd, nullptr);
                    ::close(c.fd);
                    c.fd = -1;
                    c.waiting = false;
                }
            }
        }
        ::close(ep);
        for (auto& c : conns_)
            if (c.fd >= 0) ::close(c.fd);
    }

    Stats stats;

private:
    // Parses one whole response off c.in; records it.
    bool complete(Conn& c) {
        auto he = c.in.find("\r\n\r\n");
        if (he == std::string::npos) return false;
        size_t len = 0;
        auto cl = c.in.find("Content-Length: ");
        if (cl == std::string::npos || cl > he) cl = c.in.find("content-length: ");
        if (cl != std::string::npos && cl < he) len = std::stoul(c.in.substr(cl + 16));
        if (c.in.size() < he + 4 + len) return false;
        int status = std::atoi(c.in.c_str() + 9);
        bool success = c.in.compare(he + 4, 15, R"({"success":true)") == 0 || c.ep == Static;
        if (c.ep == Login && success) {
            // A login starts a new session, and the server keeps only a player's newest few.
            const size_t at = c.in.find(R"("token":")", he + 4);
            if (at != std::string::npos && at < he + 4 + len) {
                const size_t from = at + 9, to = c.in.find('"', from);
                if (to != std::string::npos) c.token = c.in.substr(from, to - from);
            }
        }
        c.in.erase(0, he + 4 + len);
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - c.start).count();
        if (status != 200) ++stats.errors;
        else if (!success) ++stats.refused[c.ep];
        stats.micros[c.ep].push_back(static_cast<uint32_t>(us));
        return true;
    }

    void flush(Conn& c) {
        while (c.sent < c.out.size()) {
            ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0) return;
            c.sent += static_cast<size_t>(n);
        }
    }

    // The replay marks every encrypted body carries: a fresh id, and the time (the bench runs on the
    // server's machine, so the wall clock is the server's).
    static void mark(const Conn& c, std::optional<std::string>& id, std::optional<int64_t>& time) {
        id = c.uid + "-" + std::to_string(c.seq) + "-" + std::to_string(::getpid());
        time =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
    }

    json coinBody(const Conn& c, int type, const json& extra) {
        protocol::AddCoinRequest b{c.uid, c.wechatId, "1.0.0", "s", "d", "bench", true, type, std::nullopt};
        if (!extra.is_null()) b.json = extra;
        mark(c, b.requestId, b.clientTime);
        return protocol::Write(b);
    }

    void next(Conn& c) {
        c.sent = 0;
        c.start = Clock::now();
        ++c.seq;
        if (!o_.staticPath.empty()) {
            c.ep = Static;
            c.out = "GET " + o_.staticPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
            return;
        }
        int r = o_.mix == "addcoin" ? 0 : static_cast<int>(rng_() % 100);
        if (r < 40) { // add-coin: video packets, level passes, orders, tree
            c.ep = AddCoin;
            int pick = static_cast<int>(rng_() % 4);
            json body;
            if (pick == 0 || pick == 1)
                body = coinBody(c, 5,
                                {{"ecpm", 10.0},
                                 {"snowflakeId", c.uid + "-" + std::to_string(c.seq)},
                                 {"codeId", "x"},
                                 {"platform", "y"}});
            else if (pick == 2) body = coinBody(c, 9, nullptr);
            else body = coinBody(c, 8, nullptr);
            c.out = path("POST", protocol::paths::kAddCoin, *popgrove::AES::AesEncrypt(body.dump(), o_.key), c.token);
        } else if (r < 55) {
            c.ep = Save;
            json b{{"orderTotalCount", static_cast<int>(c.seq % 1000)},
                   {"wormDayNum", static_cast<int>(c.seq % 7)},
                   {"uid", c.uid},
                   {"appVersion", "1.0.0"}};
            c.out = path("POST", protocol::paths::kSaveData, b.dump(), c.token);
        } else if (r < 60) {
            c.ep = Login;
            protocol::LoginRequest b{c.uid, c.wechatId, "bench", "1.0.0", "d", "s", "bench", true, "", ""};
            c.out = path("POST", protocol::paths::kLogin, protocol::Write(b).dump(), "");
        } else if (r < 70) {
            c.ep = Withdrawal;
            protocol::WithdrawalRequest b{
                c.uid, c.wechatId, "1.0.0", "s", "d", "bench", true, 1, protocol::kRedpackTier, "A"};
            mark(c, b.requestId, b.clientTime);
            c.out = path("POST", protocol::paths::kWithdrawal,
                         *popgrove::AES::AesEncrypt(protocol::Write(b).dump(), o_.key), c.token);
        } else if (r < 80) {
            c.ep = Config;
            c.out =
                path("GET", std::string(protocol::paths::kConfig) + std::string(protocol::paths::kConfigQuery) + "A",
                     "", "");
        } else {
            c.ep = Time;
            c.out = path("GET", protocol::paths::kServerTime, "", "");
        }
    }

    std::string path(const char* method, std::string_view p, const std::string& body,
                     const std::string& session) const {
        return httpRequest(method, o_.prefix + std::string(p), body, session);
    }

    const Options& o_;
    std::mt19937_64 rng_;
    std::vector<Conn> conns_;
};

uint32_t percentile(std::vector<uint32_t>& v, double p) {
    if (v.empty()) return 0;
    size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

// Binds all of them before closing any, so that they differ; the kernel does not hand a port it
// just gave out to the next bind to port 0 at once.
int printFreePorts(int n) {
    std::vector<int> fds;
    for (int i = 0; i < n; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            std::perror("free port");
            return 1;
        }
        std::printf("%s%u", i ? " " : "", ntohs(a.sin_port));
        fds.push_back(fd);
    }
    std::printf("\n");
    for (int fd : fds) ::close(fd);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Keep-alive load generator for popgrove-server (or a static reference)", "popgrove-server-load"};
    app.add_option("--port", o.port, "server port on 127.0.0.1");
    app.add_option("--ports", o.ports, "several servers' ports, the connections spread over them")->delimiter(',');
    app.add_option("--connections", o.connections, "keep-alive connections")->check(CLI::Range(1, 5000));
    app.add_option("--seconds", o.seconds, "run time")->check(CLI::Range(1.0, 300.0));
    app.add_option("--threads", o.threads, "client threads")->check(CLI::Range(1, 64));
    app.add_option("--static", o.staticPath, "GET this path instead of the game mix");
    app.add_option("--rate", o.rate, "requests/s over all connections; 0: closed loop")->check(CLI::Range(0.0, 2e6));
    app.add_option("--key", o.key, "AES key of the encrypted bodies");
    app.add_option("--prefix", o.prefix, "the server's pathPrefix");
    app.add_option("--flood", o.flood, "idle connections held open from --flood-from during the run")
        ->check(CLI::Range(0, 1000000));
    app.add_option("--flood-from", o.floodFrom, "loopback address the flood comes from");
    app.add_option("--mix", o.mix, "game: the game's mix; addcoin: add-coin requests only")
        ->check(CLI::IsMember({"game", "addcoin"}));
    int freePorts = 0;
    app.add_option("--free-ports", freePorts, "print this many free loopback ports and exit")->check(CLI::Range(1, 16));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (freePorts > 0) return printFreePorts(freePorts);
    // Connections, each logged in as its own player for the game mix.
    std::vector<std::vector<Conn>> perThread(static_cast<size_t>(o.threads));
    if (o.ports.empty()) o.ports.push_back(o.port);
    o.port = o.ports.front(); // the flood's target
    for (int i = 0; i < o.connections; ++i) {
        Conn c;
        const uint16_t port = o.ports[static_cast<size_t>(i) % o.ports.size()];
        c.fd = connectTo(port);
        if (c.fd < 0) {
            std::fprintf(stderr, "cannot connect to 127.0.0.1:%u\n", port);
            return 1;
        }
        if (o.staticPath.empty()) {
            c.wechatId = "bench-" + std::to_string(::getpid()) + "-" + std::to_string(i);
            protocol::LoginRequest b{"", c.wechatId, "压测", "1.0.0", "d", "s", "bench", true, "", ""};
            json r = json::parse(blockingPost(c.fd, httpRequest("POST", o.prefix + std::string(protocol::paths::kLogin),
                                                                protocol::Write(b).dump(), "")),
                                 nullptr, false);
            if (r.is_discarded() || !r.value("success", false)) {
                std::fprintf(stderr, "login failed\n");
                return 1;
            }
            c.uid = r["data"]["uid"];
            c.token = r["data"]["token"];
        }
        perThread[static_cast<size_t>(i % o.threads)].push_back(std::move(c));
    }
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < o.threads; ++t)
        workers.push_back(std::make_unique<Worker>(o, t, std::move(perThread[static_cast<size_t>(t)])));
    std::atomic<uint64_t> floodOpened{0};
    std::thread flooder;
    if (o.flood > 0) {
        // The flood is in place before the mix starts, and kept up while it runs.
        const auto floodEnd =
            Clock::now() + std::chrono::seconds(2) + std::chrono::milliseconds(static_cast<int64_t>(o.seconds * 1000));
        flooder = std::thread([&] { holdIdle(o.port, o.floodFrom, o.flood, floodEnd, floodOpened); });
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    auto start = Clock::now();
    auto end = start + std::chrono::milliseconds(static_cast<int64_t>(o.seconds * 1000));
    std::vector<std::thread> threads;
    for (auto& w : workers) threads.emplace_back([&w, end] { w->run(end); });
    for (auto& t : threads) t.join();
    double secs = std::chrono::duration<double>(Clock::now() - start).count();
    if (flooder.joinable()) flooder.join();

    Stats all;
    for (auto& w : workers) {
        for (int e = 0; e < EpCount; ++e) {
            auto& src = w->stats.micros[static_cast<size_t>(e)];
            all.micros[static_cast<size_t>(e)].insert(all.micros[static_cast<size_t>(e)].end(), src.begin(), src.end());
            all.refused[static_cast<size_t>(e)] += w->stats.refused[static_cast<size_t>(e)];
        }
        all.errors += w->stats.errors;
        all.dropped += w->stats.dropped;
    }
    uint64_t total = 0;
    std::printf("%-11s %10s %10s %9s %9s %9s\n", "endpoint", "requests", "req/s", "p50 ms", "p99 ms", "refused");
    for (int e = 0; e < EpCount; ++e) {
        auto& v = all.micros[static_cast<size_t>(e)];
        if (v.empty()) continue;
        total += v.size();
        double p50 = percentile(v, 0.50) / 1000.0, p99 = percentile(v, 0.99) / 1000.0;
        std::printf("%-11s %10zu %10.0f %9.2f %9.2f %9llu\n", kNames[e], v.size(), static_cast<double>(v.size()) / secs,
                    p50, p99, static_cast<unsigned long long>(all.refused[static_cast<size_t>(e)]));
    }
    std::printf("TOTAL %zu connections, %.1f s: %.0f req/s, %llu HTTP errors, %llu dropped connections\n",
                static_cast<size_t>(o.connections), secs, static_cast<double>(total) / secs,
                static_cast<unsigned long long>(all.errors), static_cast<unsigned long long>(all.dropped));
    std::vector<uint32_t> mix;
    for (auto& v : all.micros) mix.insert(mix.end(), v.begin(), v.end());
    std::printf("MIX p50 %.2f ms, p99 %.2f ms\n", percentile(mix, 0.50) / 1000.0, percentile(mix, 0.99) / 1000.0);
    if (o.flood > 0)
        std::printf("FLOOD %d idle connections from %s held; %llu opened in all (the rest were shed or refused)\n",
                    o.flood, o.floodFrom.c_str(), static_cast<unsigned long long>(floodOpened.load()));
    return all.errors == 0 && all.dropped == 0 ? 0 : 2;
}
