#pragma once
// The request layer as the economy's server link (economy/ports/ServerPorts.h): each call sends a
// fresh message (the server time and the ticker reuse one, so a request while the last is in
// flight does nothing) and hands the raw answer to the economy. Installed by the app.

#include "economy/ports/ServerPorts.h"

#include <memory>

namespace net {

class WWWServerTime;
class WWWLamp;

class NetServerLink final : public economy::ServerLink {
public:
    NetServerLink();

    void Login(economy::TextAnswer done) override;
    void AddCoin(const economy::AddCoinRequest& request, economy::TextAnswer done) override;
    void Withdraw(const economy::WithdrawalRequest& request, economy::TextAnswer done) override;
    void SaveUserData(const std::string& dataJson, economy::TextAnswer done) override;
    void RequestServerTime(economy::TextAnswer done) override;
    void RequestMoneyConfig(const std::string& game_version, economy::TextAnswer done) override;
    void RequestSham(economy::TextAnswer done) override;
    void RequestLamp(economy::TextAnswer done) override;

    void SetEnvironment(economy::ServerEnv env) override;
    bool IsReachable() const override;
    void FetchImage(const std::string& url, float timeoutSeconds,
                    std::function<void(economy::IconTexture)> done) override;

private:
    std::shared_ptr<WWWServerTime> serverTime_;
    std::shared_ptr<WWWLamp> lamp_;
};

} // namespace net
