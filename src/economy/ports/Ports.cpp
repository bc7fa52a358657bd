/*
 * Holds the process-wide set of links and picks, for views, audio and adverts, between the plugged
 * link and a static fallback. The choice is made on each call, so a link plugged in later takes
 * effect from the next call.
 */
#include "economy/ports/Ports.h"

#include "economy/ports/LocalLinks.h"

#include <spdlog/spdlog.h>

namespace economy {

const char* EnvName(ServerEnv env) {
    switch (env) {
    case ServerEnv::local: return "local";
    case ServerEnv::test: return "test";
    case ServerEnv::product: return "product";
    }
    return "unknown";
}

namespace {

class NoAdverts final : public AdvertSink {
public:
    void ShowRewardVideo(const std::string& placementId, bool, std::function<void()>) override {
        spdlog::warn("[economy] no SDK manager: rewarded video {} not shown", placementId);
    }
    void ShowSplash(const std::string&) override {}
    bool IsAdShowing() const override { return false; }
    void ClearAdShowing() override {}
    RewardVideoInfo LastRewardVideo() const override { return {}; }
    void Send(const AnalyticsEvent&) override {}
};

} // namespace

Ports& Ports::Instance() {
    static Ports ports;
    return ports;
}

// Assigning an empty set destroys the owned links, so references obtained earlier from the
// accessors must not be used afterwards. The static fallbacks survive, including the audio ids
// already issued.
void Ports::Reset() { Instance() = Ports{}; }

ViewOpener& Ports::Views() {
    static ShellViews fallback;
    return views ? *views : fallback;
}

AudioPlayer& Ports::Audio() {
    static EngineAudioPlayer fallback;
    return audio ? *audio : fallback;
}

AdvertSink& Ports::Adverts() {
    static NoAdverts fallback;
    return adverts ? *adverts : fallback;
}

} // namespace economy
