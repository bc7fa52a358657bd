#pragma once
// HttpClient: the game's HTTP transfers (GET, POST with headers and a raw body, image download)
// on libcurl's multi interface in one worker thread, so the main loop never blocks on the network.
// Completions are delivered only through engine::MainQueue::Post, i.e. on the main thread at the
// start of a later frame, as (ok, text): the response body, or the transfer's error text. A
// non-2xx status, a time-out, a connection failure or an oversized answer is a failure.
// Reachability is not checked here (see Reachability.h); callers decide. No retries.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    // Sent as given, in order ("Content-Type", "X-Session", ...).
    std::vector<std::pair<std::string, std::string>> headers;
    // POST only: the raw upload. Empty sends a POST without a body (Content-Length: 0).
    std::string body;
    // Whole-transfer limit in seconds; values below 1 mean 1.
    int timeoutSeconds = 15;
};

// ok: the response body; not ok: the error text ("HTTP 500", "Timeout was reached", ...).
using HttpCompletion = std::function<void(bool ok, std::string text)>;

class HttpClient {
public:
    // Answers larger than this fail with "response too large" (an answer is outside input).
    static constexpr std::size_t kMaxResponseBytes = 16u << 20;

    // Starts the transfer; `done` runs exactly once on the main loop, unless Shutdown comes first.
    // Thread-safe. The worker starts on first use.
    static void Send(HttpRequest request, HttpCompletion done);
    static void Get(std::string url, int timeoutSeconds, HttpCompletion done);
    static void Post(std::string url, std::string body, std::vector<std::pair<std::string, std::string>> headers,
                     int timeoutSeconds, HttpCompletion done);
    // GET of an image: ok with the raw file bytes only when they are a PNG, JPEG, GIF or WebP image.
    static void DownloadImage(std::string url, int timeoutSeconds, HttpCompletion done);

    // Transfers started and not yet completed (queued in the worker or posted to the main loop
    // but not yet run are both counted until the completion has been posted).
    static std::size_t InFlight();
    // Stops the worker and drops every open transfer without its completion (process end).
    // A later Send starts a new worker.
    static void Shutdown();
};

} // namespace engine
