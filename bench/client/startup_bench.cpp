// Cold start of the client process, in real time: to the first frame of the login panel, and to the
// first interactive frame of the play scene through the whole login (WeChat authorisation, the real
// server's login, ticker and configuration requests, resources, splash advert off). Headless runs
// frames of 1/60 s back to back, so the login panel's own waits (0.5 s, the 3 s progress bar) cost
// their frames' work, not their time: what is measured is the start-up's work and the server round
// trips. Each iteration is a fresh process and a fresh data folder (consent given).
#include "net/ServerProcess.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string freshDataDir() {
    char pattern[] = "/tmp/popgrove-bench-start-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    return pattern;
}

// Runs the client on `lines` and returns the seconds from the start until the answer to the last
// line arrived (or -1 when the client ended early).
double timeSession(const std::vector<std::string>& lines, const std::string& args) {
    const std::string dir = freshDataDir();
    const auto script = std::filesystem::path(dir) / "script.jsonl";
    {
        std::ofstream out(script);
        for (const auto& l : lines) out << l << '\n';
    }
    const std::string command = std::string(POPGROVE_CLIENT) + " --headless --automation --log-level off --data-dir " +
                                dir + " " + args + " < " + script.string() + " 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::size_t answers = 0;
    double seconds = -1;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n' && ++answers == lines.size()) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    ::pclose(pipe);
    std::filesystem::remove_all(dir);
    return seconds;
}

const char* kConsent = R"({"cmd":"settings.set","key":"HasPrivate","int":1})";
const char* kOffered = R"({"cmd":"settings.set","key":"IDOffered","int":1})";

void BM_ColdStartToLoginPanel(benchmark::State& state) {
    // The first answer comes after the scene's first frame: the panel is built and laid out.
    for (auto _ : state) {
        const double s = timeSession({R"({"cmd":"login.state"})"}, "--online");
        if (s < 0) return state.SkipWithError("the client ended before answering");
        state.SetIterationTime(s);
    }
}

void BM_ColdStartToPlay(benchmark::State& state) {
    char pattern[] = "/tmp/popgrove-bench-server-XXXXXX";
    if (!::mkdtemp(pattern)) return state.SkipWithError("mkdtemp");
    const std::string config = std::string(pattern) + "/server.json";
    {
        std::ifstream in(POPGROVE_DEV_CONFIG);
        std::string dev((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The development settings with the splash advert off.
        const auto brace = dev.rfind('}');
        dev.insert(brace, R"(, "gameConfig": {"openSplash": 0})");
        std::ofstream(config) << dev;
    }
    ServerProcess server(config);
    if (server.port() == 0) return state.SkipWithError("the server did not start");
    ::setenv("POPGROVE_SERVER_URL", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    // An optimised client carries no development keys: hand it the development server's.
    {
        std::ifstream in(POPGROVE_DEV_CONFIG);
        const auto dev = nlohmann::json::parse(in, nullptr, false, /*ignore_comments=*/true);
        if (!dev.is_object()) return state.SkipWithError("the development settings do not read");
        ::setenv("POPGROVE_AES_KEY", dev.value("aesKey", "").c_str(), 1);
        ::setenv("POPGROVE_DEV_IDENTITY_KEY", dev.value("devIdentityKey", "").c_str(), 1);
    }
    for (auto _ : state) {
        const double s =
            timeSession({kConsent, kOffered, R"({"cmd":"advance","seconds":0.6})", R"({"cmd":"login.tap"})",
                         R"({"cmd":"login.until","states":["gone"],"seconds":30})", R"({"cmd":"settle","max":5})"},
                        "--online");
        if (s < 0) return state.SkipWithError("the client ended before the play scene");
        state.SetIterationTime(s);
    }
    std::filesystem::remove_all(pattern);
}

} // namespace

BENCHMARK(BM_ColdStartToLoginPanel)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartToPlay)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
