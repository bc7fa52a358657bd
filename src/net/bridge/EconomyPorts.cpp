/*
 * Turns the economy's port calls into messages and hands each answer back through a callback.
 * One-shot requests build a fresh message; the shared helper catches the answer's data in one
 * handler and delivers it from the completion that follows. The server clock keeps a single
 * message and swaps the callback that its handler looks up. The money configuration is parsed
 * before delivery, while downloaded images are passed on as raw bytes.
 */
#include "net/bridge/EconomyPorts.h"

#include "engine/http/HttpClient.h"
#include "engine/http/Reachability.h"
#include "net/Messages.h"
#include "net/WWWMgr.h"
#include "net/detail/AnswerFields.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace net {
namespace {

// Sends `message` in transport mode; `done(ok, data)` runs once, also when not reachable.
template <class Message>
void transport(std::shared_ptr<Message> message, const WWWRequestDataBase& record, economy::AnswerCallback done) {
    // Shared by the two handlers below: the first stores the answer, the second reads it, so
    // answerHandler has to run before requestResult. Neither handler captures the message, which
    // would otherwise own itself through them.
    auto data = std::make_shared<engine::Json>();
    message->answerHandler = [data](bool ok, const engine::Json& d) {
        if (ok) *data = d;
    };
    message->requestResult = [data, done = std::move(done)](bool ok, std::string) {
        // A failed request gives done a default Json, even if an answer had been stored before the
        // failure.
        if (done) done(ok, ok ? *data : engine::Json());
    };
    message->SendData(record);
}

} // namespace

void NetCreditSender::AddCoin(const economy::AddCoinRequest& request, economy::AnswerCallback done) {
    RequestData_AddCoin record;
    record.type = request.type;
    record.json = request.json;
    transport(std::make_shared<WWWAddCoin>(), record, std::move(done));
}

void NetCreditSender::Withdraw(const economy::WithdrawalRequest& request, economy::AnswerCallback done) {
    RequestData_Withdrawal record;
    record.id = request.id;
    record.type = request.type;
    record.game_version = request.game_version;
    transport(std::make_shared<WWWWithdrawal>(), record, std::move(done));
}

void NetRecordUploader::SaveUserData(const std::string& dataJson, std::function<void(bool)> done) {
    RequestData_SaveData record;
    record.dataJson = dataJson;
    auto message = std::make_shared<WWWSaveUserData>([done = std::move(done)](bool ok, std::string) {
        if (done) done(ok);
    });
    message->SendData(record);
}

NetServerTimeSource::NetServerTimeSource()
    : message_(std::make_shared<WWWServerTime>()), onTime_(std::make_shared<std::function<void(std::int64_t)>>()) {
    // Weak, so the handler inside the message does not keep the callback alive: once this source
    // is gone, a late answer finds nothing to lock and is dropped.
    std::weak_ptr<std::function<void(std::int64_t)>> onTime = onTime_;
    message_->answerHandler = [onTime](bool ok, const engine::Json& data) {
        if (!ok) return;
        // Fractions are cut off, so 1500.9 gives 1500, but a number sent as text, such as "1500",
        // is refused.
        auto millis = detail::TruncToInt64(detail::Member(data, "time"));
        if (!millis) {
            spdlog::warn("[net] WWWServerTime: answer has no numeric 'time'; clock unchanged");
            return;
        }
        if (auto f = onTime.lock(); f && *f) (*f)(*millis);
    };
}

void NetServerTimeSource::RequestServerTime(std::function<void(std::int64_t)> onTime) {
    // Leaves before onTime_ is replaced, so the request in flight still reports to the callback it
    // was started for; the new callback is dropped without being called.
    if (message_->isRequesting) return;
    *onTime_ = std::move(onTime);
    message_->SendData();
}

void NetMoneyConfigSource::RequestMoneyConfig(const std::string& game_version, Done done) {
    auto message = std::make_shared<WWWMoneyConfig>();
    message->gameVersion = game_version;
    transport(message, WWWRequestDataBase{}, [done = std::move(done)](bool ok, const engine::Json& data) {
        // The two lists are read independently: a missing or malformed one stays nullopt while the
        // other is still delivered. The ok given to done tells how the request went, not the
        // reading, so it can be true with both lists empty.
        std::optional<economy::RedPackageConfigDataArray> red;
        std::optional<economy::GoldConfigDataArray> gold;
        auto read = [&](const char* key, auto& into) {
            const engine::Json* list = detail::Member(data, key);
            if (!list) return;
            try {
                from_json(*list, into.emplace());
            } catch (const std::exception& e) {
                spdlog::error("[net] WWWMoneyConfig: '{}' does not read: {}", key, e.what());
                // emplace has already created the value when from_json throws, so without the
                // reset a half-filled list would be delivered as a good one.
                into.reset();
            }
        };
        if (ok) {
            read("red", red);
            read("gold", gold);
        }
        if (done) done(ok, std::move(red), std::move(gold));
    });
}

void NetRequestLayer::SetEnvironment(economy::ServerEnv env) {
    // Converts by number, so both enums must give the same environment the same value.
    WWWMgr::env = static_cast<WWWMgr::Env>(static_cast<int>(env));
}

bool NetRequestLayer::IsReachable() const { return engine::Reachability::IsReachable(); }

void NetRequestLayer::FetchImage(const std::string& url, float timeoutSeconds,
                                 std::function<void(economy::IconTexture)> done) {
    // Whole seconds, at least one: 2.5 rounds to 3, while 0.4 rounds to 0 and is raised to 1.
    const int seconds = std::max(1, static_cast<int>(std::lround(timeoutSeconds)));
    engine::HttpClient::DownloadImage(url, seconds, [done = std::move(done)](bool ok, std::string bytes) {
        if (!done) return;
        if (!ok) return done(nullptr);
        done(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
    });
}

} // namespace net
