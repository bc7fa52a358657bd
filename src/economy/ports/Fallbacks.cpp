// The stand-ins of the economy's links while the app has installed none (tools, tests).
#include "economy/ports/AudioPort.h"
#include "economy/ports/HostPorts.h"
#include "economy/ports/LocalLinks.h"
#include "economy/ports/ServerPorts.h"
#include "economy/ports/ViewPorts.h"

#include <spdlog/spdlog.h>

namespace economy {

const char* EnvName(ServerEnv env) {
    switch (env) {
    case ServerEnv::local: return "local";
    case ServerEnv::test: return "test";
    case ServerEnv::product: return "product";
    }
    // Reached only by a value outside the three enumerators, such as one cast from 3.
    return "unknown";
}

namespace {

// The caller owns the flag, so the warning appears once per flag rather than once per process.
void once(bool& said, const char* what) {
    if (said) return;
    said = true;
    spdlog::warn("[economy] no {} installed: {}", what, "requests fail, nothing is sent");
}

// Answers on the caller's own stack: `done` has already run when the request call returns. Callers
// must therefore set up whatever their callback reads before they make the request.
class NoServer final : public ServerLink {
public:
    void Login(TextAnswer done) override { fail(done); }
    void AddCoin(const AddCoinRequest&, TextAnswer done) override { fail(done); }
    void Withdraw(const WithdrawalRequest&, TextAnswer done) override { fail(done); }
    void SaveUserData(const std::string&, TextAnswer done) override { fail(done); }
    void RequestServerTime(TextAnswer done) override { fail(done); }
    void RequestMoneyConfig(const std::string&, TextAnswer done) override { fail(done); }
    void RequestSham(TextAnswer done) override { fail(done); }
    void RequestLamp(TextAnswer done) override { fail(done); }
    void SetEnvironment(ServerEnv) override {}
    bool IsReachable() const override { return false; }
    // Does not pass through fail(), so a failed image fetch leaves no warning and does not use up
    // the one that a later request logs.
    void FetchImage(const std::string&, float, std::function<void(IconTexture)> done) override {
        if (done) done(nullptr);
    }

private:
    // The warning comes first and does not depend on `done`, so a request without a callback is
    // still reported. The empty text sets this failure apart from "NotReachable".
    void fail(const TextAnswer& done) {
        once(said_, "server link");
        if (done) done(false, "");
    }
    bool said_ = false;
};

class NoAdverts final : public AdvertSink {
public:
    // The reward callback is discarded, so nothing is paid. Only the first placement asked for is
    // logged; later ones are dropped silently.
    void ShowRewardVideo(const std::string& placementId, bool, std::function<void()>) override {
        if (!said_) spdlog::warn("[economy] no SDK manager installed: rewarded video {} not shown", placementId);
        said_ = true;
    }
    void ShowSplash(const std::string&) override {}
    bool IsAdShowing() const override { return false; }
    void ClearAdShowing() override {}
    RewardVideoInfo LastRewardVideo() const override { return {}; }
    void Send(const AnalyticsEvent&) override {}

private:
    bool said_ = false;
};

} // namespace

// Built on first use and kept for the process, so its warned flag also lasts that long.
ServerLink& ServerLink::Fallback() {
    static NoServer fallback;
    return fallback;
}

AdvertSink& AdvertSink::Fallback() {
    static NoAdverts fallback;
    return fallback;
}

ViewOpener& ViewOpener::Fallback() {
    static ShellViews fallback;
    return fallback;
}

AudioPlayer& AudioPlayer::Fallback() {
    static EngineAudioPlayer fallback;
    return fallback;
}

} // namespace economy
