#include "economy/ports/Ports.h"

#include <spdlog/spdlog.h>

#include <set>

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

class LogViews final : public ViewOpener {
public:
    void ShowTips(const std::string& text) override { spdlog::info("[economy] tip: {}", text); }
    void ShowNetWait() override {}
    void HideNetWait() override {}
    void ShowGetMoney(int type, int titleIndex, std::function<void()> onTake) override {
        spdlog::info("[economy] no view manager: reward screen (type {}, title {}) skipped", type, titleIndex);
        if (onTake) onTake();
    }
    void ShowMoneyEff(int) override {}
    void ShowWithdrawSuccess(const std::string& text) override { spdlog::info("[economy] withdrawal paid: {}", text); }
    void ShowUpdate(int isUpdate, const std::string&, const std::string&, std::function<void()>) override {
        spdlog::info("[economy] no view manager: update prompt {} skipped", isUpdate);
    }
    bool IsLoginOpen() const override { return false; }
    void OnWXLoginComplete(bool) override {}
};

class MutedAudio final : public AudioPlayer {
public:
    AudioSourceId CreateSource(const std::string&, bool, float) override {
        const AudioSourceId id = next_++;
        sources_.insert(id);
        return id;
    }
    bool SourceExists(AudioSourceId source) const override { return sources_.count(source) != 0; }
    void SetVolume(AudioSourceId, float) override {}
    void LoadClip(const std::string&, std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void Play(AudioSourceId, const std::string&, bool) override {}

private:
    AudioSourceId next_ = 1;
    std::set<AudioSourceId> sources_;
};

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

void Ports::Reset() { Instance() = Ports{}; }

ViewOpener& Ports::Views() {
    static LogViews fallback;
    return views ? *views : fallback;
}

AudioPlayer& Ports::Audio() {
    static MutedAudio fallback;
    return audio ? *audio : fallback;
}

AdvertSink& Ports::Adverts() {
    static NoAdverts fallback;
    return adverts ? *adverts : fallback;
}

} // namespace economy
