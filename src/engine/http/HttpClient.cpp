/*
 * Runs transfers on one worker thread that submit creates on demand. submit wraps a request in a
 * Transfer and queues it with Worker::Add; the worker's loop starts it on the multi handle, and
 * finish turns the outcome into an (ok, text) pair for the MainQueue. Two locks share the work:
 * workerLock guards the worker's existence, the worker's own mutex_ guards its queue and stop
 * flag.
 */
#include "engine/http/HttpClient.h"

#include "engine/core/MainQueue.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

enum class Expect { Text, Image };

// The state of one transfer. It lives behind a unique_ptr so that its address stays fixed, because
// curl keeps raw pointers to the error buffer, the request body and the Transfer itself while it
// runs.
struct Transfer {
    HttpRequest request;
    HttpCompletion done;
    Expect expect = Expect::Text;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

// curl calls this for each piece of the body, and any return value other than n stops the
// transfer. The size is tested before the append, so response never grows past the limit; a body
// of exactly kMaxResponseBytes still passes.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->response.size() + n > HttpClient::kMaxResponseBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    t->response.append(data, n);
    return n;
}

// Judges by the leading bytes only, without decoding. A WebP file has its length in bytes 4 to 7,
// between the two marks, so "WEBP" is looked for at offset 8. Bodies too short for a mark simply
// do not match.
bool looksLikeImage(const std::string& b) {
    auto starts = [&](const char* magic, size_t n, size_t at = 0) {
        return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
    };
    return starts("\x89PNG\r\n\x1a\n", 8) || starts("\xff\xd8\xff", 3) || starts("GIF8", 4) ||
           (starts("RIFF", 4) && starts("WEBP", 4, 8));
}

// The one worker: owns the multi handle and every easy handle; the main thread only queues.
class Worker {
public:
    Worker() {
        // Once per process, although a new Worker can be made after every Shutdown.
        static std::once_flag global;
        std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        // Completions are posted from the worker: make sure the queue outlives us at exit.
        MainQueue::Pending();
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { run(); });
    }

    // The wakeup ends a poll in progress, so run() sees the flag without waiting out the poll
    // time. The join must come before the cleanup, as the thread uses multi_ until it returns.
    ~Worker() {
        {
            std::lock_guard guard(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Add(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard guard(mutex_);
            incoming_.push_back(std::move(t));
        }
        // If the worker is not polling at this moment, its next poll returns at once, so the new
        // transfer is not left waiting.
        curl_multi_wakeup(multi_);
    }

private:
    void run() {
        // Keyed by easy handle, since that is how curl's messages name a finished transfer.
        std::map<CURL*, std::unique_ptr<Transfer>> active;
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard guard(mutex_);
                if (stopping_) break;
                // Takes the whole queue in one swap, so the lock is not held during the curl calls
                // below.
                fresh.swap(incoming_);
            }
            for (auto& t : fresh) {
                if (start(*t)) {
                    CURL* e = t->easy;
                    active.emplace(e, std::move(t));
                } else {
                    finish(std::move(t), CURLE_FAILED_INIT, 0);
                }
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                auto t = std::move(it->second);
                active.erase(it);
                long status = 0;
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
                curl_multi_remove_handle(multi_, t->easy);
                finish(std::move(t), msg->data.result, status);
            }
            // Sleeps until there is network activity, a wakeup or at most one second has passed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Shutdown: open transfers are dropped without their completions.
        for (auto& [easy, t] : active) curl_multi_remove_handle(multi_, easy);
        std::lock_guard guard(mutex_);
        // Queued transfers that never started were counted by submit as well, so both groups are
        // taken off.
        inFlight -= active.size() + incoming_.size();
        incoming_.clear();
        active.clear();
    }

    // On false the Transfer stays with the caller, which hands it to finish, so a failed start
    // still delivers a completion.
    bool start(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // curl reads 0 as "no limit", hence the floor of one second.
        curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(std::max(1, t.request.timeoutSeconds)));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // Only the two web protocols: a URL from a setting never reaches files or other schemes.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        if (t.request.method == HttpRequest::Method::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The explicit size lets a body contain zero bytes. curl does not copy the data set
            // below, so request.body must stay unchanged until the transfer ends.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
        }
        for (const auto& [name, value] : t.request.headers)
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        // curl would otherwise add "Expect: 100-continue" to larger POSTs and wait for it.
        t.headers = curl_slist_append(t.headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        return curl_multi_add_handle(multi_, e) == CURLM_OK;
    }

    void finish(std::unique_ptr<Transfer> t, CURLcode code, long status) {
        bool ok = false;
        std::string text;
        // Tested first because an oversized body also ends with a curl write error, whose text
        // would hide the real cause. Further down, a 404 with an HTML page gives "HTTP 404" and
        // the page is dropped.
        if (t->tooLarge) {
            text = "response too large";
        } else if (code != CURLE_OK) {
            text = t->error[0] ? std::string(t->error) : std::string(curl_easy_strerror(code));
        } else if (status < 200 || status >= 300) {
            text = fmt::format("HTTP {}", status);
        } else if (t->expect == Expect::Image && !looksLikeImage(t->response)) {
            text = "not an image";
        } else {
            ok = true;
            text = std::move(t->response);
        }
        HttpCompletion done = std::move(t->done);
        t.reset();
        // Lowered before the post, so a completion that asks for InFlight() no longer finds its
        // own transfer counted.
        --inFlight;
        if (done) MainQueue::Post([done = std::move(done), ok, text = std::move(text)]() mutable { done(ok, std::move(text)); });
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::deque<std::unique_ptr<Transfer>> incoming_;

public:
    // Raised by submit under workerLock but lowered by the worker thread without it, so it has to
    // be atomic.
    std::atomic<std::size_t> inFlight{0};
};

std::mutex workerLock;
std::unique_ptr<Worker>& workerSlot() {
    static std::unique_ptr<Worker> w;
    return w;
}

void submit(HttpRequest request, HttpCompletion done, Expect expect) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    t->expect = expect;
    // Held until Add returns, so Shutdown cannot remove the worker between the lookup and the
    // hand-over.
    std::lock_guard guard(workerLock);
    auto& w = workerSlot();
    if (!w) w = std::make_unique<Worker>();
    ++w->inFlight;
    w->Add(std::move(t));
}

} // namespace

void HttpClient::Send(HttpRequest request, HttpCompletion done) { submit(std::move(request), std::move(done), Expect::Text); }

void HttpClient::Get(std::string url, int timeoutSeconds, HttpCompletion done) {
    HttpRequest r;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    Send(std::move(r), std::move(done));
}

void HttpClient::Post(std::string url, std::string body, std::vector<std::pair<std::string, std::string>> headers,
                      int timeoutSeconds, HttpCompletion done) {
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    r.headers = std::move(headers);
    r.timeoutSeconds = timeoutSeconds;
    Send(std::move(r), std::move(done));
}

void HttpClient::DownloadImage(std::string url, int timeoutSeconds, HttpCompletion done) {
    HttpRequest r;
    r.url = std::move(url);
    r.timeoutSeconds = timeoutSeconds;
    submit(std::move(r), std::move(done), Expect::Image);
}

std::size_t HttpClient::InFlight() {
    std::lock_guard guard(workerLock);
    auto& w = workerSlot();
    return w ? w->inFlight.load() : 0;
}

void HttpClient::Shutdown() {
    std::unique_ptr<Worker> w;
    {
        std::lock_guard guard(workerLock);
        // Taken out under the lock but destroyed after it is released: the destructor joins the
        // thread, and other callers need not wait for that.
        w = std::move(workerSlot());
    }
    w.reset();
}

} // namespace engine
