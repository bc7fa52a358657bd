#pragma once
// WWWBase: the base of every game-server message. A message is created (always through
// std::make_shared: the running transfer keeps it alive until its completion has run), given
// its completion, and sent with SendData. SendData checks reachability first: not reachable
// completes (false, "NotReachable") at once and sends nothing. Otherwise a GET or POST sequence
// runs on the WWWMgr host; when the transfer ends OnRequestComplete runs on the main loop.
//
// The layer only carries bytes: the completion gets (true, the answer's body text) when the
// transfer worked, (false, "") when it failed (logged), (false, "NotReachable") when offline. What
// an answer means is its reader's business (the economy's ServerAnswers, the level loader). A
// message's handling that throws is caught and logged; a completion that did not run by then runs
// with (false, ""). Main thread only.

#include "engine/core/Sequence.h"
#include "engine/util/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace net {

// The empty base of the request records.
struct WWWRequestDataBase {
    virtual ~WWWRequestDataBase() = default;
};

class WWWBase : public std::enable_shared_from_this<WWWBase> {
public:
    using Completion = std::function<void(bool ok, std::string text)>;

    explicit WWWBase(Completion requestResult = nullptr) : requestResult(std::move(requestResult)) {}
    virtual ~WWWBase() = default;
    WWWBase(const WWWBase&) = delete;
    WWWBase& operator=(const WWWBase&) = delete;

    // A GET or POST sequence of this instance is in flight (until its completion has run).
    bool isRequesting = false;
    // May be empty.
    Completion requestResult;

    // The AES key of the protected bodies (a setting, see NetSettings).
    static std::string key();

    virtual std::string GetUrl() { return {}; }
    virtual int GetTimeOut() { return 15; }
    // Builds the request from `data` (the message's own record type, or the base for messages
    // without one) and starts it. Base: nothing.
    virtual void SendData(const WWWRequestDataBase& data);
    void SendData() { SendData(WWWRequestDataBase{}); }
    // Base: logs a failed transfer ("OnRequestComplete Fail : " + error) and completes with
    // (result, the body on success, else ""). Messages that read their answer override it.
    virtual void OnRequestComplete(bool result, const std::string& text);

    // AES of `con` with `key()`; nullopt for empty text or an unusable key.
    static std::optional<std::string> Encrypt(const std::string& con);

    // The class name, for log lines.
    virtual std::string_view Name() const { return "WWWBase"; }

protected:
    // Not reachable: completes (false, "NotReachable") and returns false.
    bool CheckReachable();
    void StartGet(std::string url);
    // `body` is sent as the raw upload when not empty; "Content-Type: application/json" always.
    void StartPost(std::string url, std::string body);
    // Runs the completion (once per send; later calls are ignored).
    void Complete(bool ok, std::string text = {});
    bool completed() const { return completed_; }

private:
    static engine::Sequence IGetRequest(std::shared_ptr<WWWBase> self, std::string url);
    static engine::Sequence IEPostRequest(std::shared_ptr<WWWBase> self, std::string url, std::string body);
    static engine::Sequence Run(std::shared_ptr<WWWBase> self, bool post, std::string url, std::string body);
    void Finish(bool result, const std::string& text);
    std::shared_ptr<WWWBase> Self();

    bool completed_ = false;
};

} // namespace net
