#pragma once
// WWWBase: the base of every game-server message. A message is created (always through
// std::make_shared: the running transfer keeps it alive until its completion has run), given
// its completion, and sent with SendData. SendData checks reachability first: not reachable
// completes (false, "NotReachable") at once and sends nothing. Otherwise a GET or POST sequence
// runs on the WWWMgr host; when the transfer ends OnRequestComplete runs on the main loop.
//
// Answer policy: an answer that failed, is not JSON, is not an object or has `success` not true
// is a failure, logged, and the completion gets (false, ""). A message's handling that throws is
// caught and logged; a completion that did not run by then runs with (false, ""). Main thread only.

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

    // Transport mode, for a caller that applies an answer's effects itself (the economy's
    // controller): when set, the message changes nothing through WWWMgr::State() and shows no
    // toast; it calls this with (ok, the answer's data; null unless ok) right before its
    // completion. Not called when the network is not reachable.
    using AnswerHandler = std::function<void(bool ok, const engine::Json& data)>;
    AnswerHandler answerHandler;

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
    // Base: logs a failed transfer ("OnRequestComplete Fail : " + error).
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
    // The answer's "data" (null when absent) when the transfer succeeded and the answer is a JSON
    // object with success == true; otherwise nullopt after a log line (a failed transfer was
    // already logged by the base).
    std::optional<engine::Json> ReadAnswer(bool result, const std::string& text) const;
    // In transport mode: reads the answer, hands it over, completes (ok, "") and returns true.
    bool HandOver(bool result, const std::string& text);

private:
    static engine::Sequence IGetRequest(std::shared_ptr<WWWBase> self, std::string url);
    static engine::Sequence IEPostRequest(std::shared_ptr<WWWBase> self, std::string url, std::string body);
    static engine::Sequence Run(std::shared_ptr<WWWBase> self, bool post, std::string url, std::string body);
    void Finish(bool result, const std::string& text);
    std::shared_ptr<WWWBase> Self();

    bool completed_ = false;
};

} // namespace net
