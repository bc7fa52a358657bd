#pragma once
// The economy's server links (economy/ports/ServerPorts.h) on the real messages: credits and
// withdrawals, the record upload, the server clock, the money configuration and the request layer
// itself (environment, reachability, image download). These run the messages in transport mode:
// the controller and the money model apply the answers themselves.

#include "economy/ports/ServerPorts.h"

#include <memory>

namespace net {

class WWWServerTime;

class NetCreditSender final : public economy::CreditSender {
public:
    void AddCoin(const economy::AddCoinRequest& request, economy::AnswerCallback done) override;
    void Withdraw(const economy::WithdrawalRequest& request, economy::AnswerCallback done) override;
};

class NetRecordUploader final : public economy::RecordUploader {
public:
    void SaveUserData(const std::string& dataJson, std::function<void(bool success)> done) override;
};

// Keeps one server-time message, so a request while the last one is in flight does nothing.
class NetServerTimeSource final : public economy::ServerTimeSource {
public:
    NetServerTimeSource();
    void RequestServerTime(std::function<void(std::int64_t serverMillis)> onTime) override;

private:
    std::shared_ptr<WWWServerTime> message_;
    // Shared with the message's handler, which may outlive this source while a request is open.
    std::shared_ptr<std::function<void(std::int64_t)>> onTime_;
};

class NetMoneyConfigSource final : public economy::MoneyConfigSource {
public:
    void RequestMoneyConfig(const std::string& game_version, Done done) override;
};

class NetRequestLayer final : public economy::RequestLayer {
public:
    void SetEnvironment(economy::ServerEnv env) override;
    bool IsReachable() const override;
    void FetchImage(const std::string& url, float timeoutSeconds,
                    std::function<void(economy::IconTexture)> done) override;
};

} // namespace net
