// Recording stand-ins for the economy's links: answers are held until the test delivers them.
#pragma once

#include "economy/ports/Ports.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

struct FakeCredits : economy::CreditSender {
    struct Pending {
        economy::AddCoinRequest request;
        economy::AnswerCallback done;
    };
    struct PendingWithdrawal {
        economy::WithdrawalRequest request;
        economy::AnswerCallback done;
    };
    std::deque<Pending> coins;
    std::deque<PendingWithdrawal> withdrawals;
    void AddCoin(const economy::AddCoinRequest& r, economy::AnswerCallback done) override {
        coins.push_back({r, std::move(done)});
    }
    void Withdraw(const economy::WithdrawalRequest& r, economy::AnswerCallback done) override {
        withdrawals.push_back({r, std::move(done)});
    }
    void AnswerCoin(bool ok, const char* data = "null") {
        auto p = std::move(coins.front());
        coins.pop_front();
        p.done(ok, engine::Json::parse(data));
    }
    void AnswerWithdrawal(bool ok, const char* data = "null") {
        auto p = std::move(withdrawals.front());
        withdrawals.pop_front();
        p.done(ok, engine::Json::parse(data));
    }
};

struct FakeUploader : economy::RecordUploader {
    std::vector<std::string> bodies;
    std::deque<std::function<void(bool)>> pending;
    void SaveUserData(const std::string& dataJson, std::function<void(bool)> done) override {
        bodies.push_back(dataJson);
        pending.push_back(std::move(done));
    }
    void Answer(bool ok) {
        auto d = std::move(pending.front());
        pending.pop_front();
        d(ok);
    }
};

struct FakeServerTime : economy::ServerTimeSource {
    int requests = 0;
    std::function<void(std::int64_t)> onTime;
    void RequestServerTime(std::function<void(std::int64_t)> cb) override {
        ++requests;
        onTime = std::move(cb);
    }
};

struct FakeMoneyConfig : economy::MoneyConfigSource {
    std::vector<std::string> versions;
    std::deque<Done> pending;
    void RequestMoneyConfig(const std::string& v, Done done) override {
        versions.push_back(v);
        pending.push_back(std::move(done));
    }
};

struct FakeRequests : economy::RequestLayer {
    bool reachable = true;
    economy::ServerEnv env = economy::ServerEnv::product;
    std::vector<std::string> fetched;
    std::deque<std::function<void(economy::IconTexture)>> pending;
    void SetEnvironment(economy::ServerEnv e) override { env = e; }
    bool IsReachable() const override { return reachable; }
    void FetchImage(const std::string& url, float, std::function<void(economy::IconTexture)> done) override {
        fetched.push_back(url);
        pending.push_back(std::move(done));
    }
};

struct FakeAdverts : economy::AdvertSink {
    std::vector<std::string> videos;
    std::vector<std::function<void()>> rewards;
    std::vector<std::string> splashes;
    std::vector<economy::AnalyticsEvent> events;
    bool showing = false;
    int cleared = 0;
    economy::RewardVideoInfo last{12.5, "snow-1", "code-9", "csj"};
    void ShowRewardVideo(const std::string& id, bool, std::function<void()> onReward) override {
        videos.push_back(id);
        rewards.push_back(std::move(onReward));
    }
    void ShowSplash(const std::string& id) override { splashes.push_back(id); }
    bool IsAdShowing() const override { return showing; }
    void ClearAdShowing() override {
        showing = false;
        ++cleared;
    }
    economy::RewardVideoInfo LastRewardVideo() const override { return last; }
    void Send(const economy::AnalyticsEvent& e) override { events.push_back(e); }
};

struct FakeViews : economy::ViewOpener {
    std::vector<std::string> tips;
    int netWait = 0;  // open overlays
    struct Reward {
        int type, title;
        std::function<void()> take;
    };
    std::vector<Reward> rewards;
    std::vector<int> effects;
    std::vector<std::string> paid;
    std::vector<int> updates;
    bool loginOpen = false;
    std::vector<bool> wxNotices;
    void ShowTips(const std::string& t) override { tips.push_back(t); }
    void ShowNetWait() override { ++netWait; }
    void HideNetWait() override { --netWait; }
    void ShowGetMoney(int type, int title, std::function<void()> take) override { rewards.push_back({type, title, take}); }
    void ShowMoneyEff(int type) override { effects.push_back(type); }
    void ShowWithdrawSuccess(const std::string& text) override { paid.push_back(text); }
    void ShowUpdate(int isUpdate, const std::string&, const std::string&, std::function<void()>) override {
        updates.push_back(isUpdate);
    }
    bool IsLoginOpen() const override { return loginOpen; }
    void OnWXLoginComplete(bool has) override { wxNotices.push_back(has); }
};

struct FakeAudio : economy::AudioPlayer {
    std::vector<std::string> plays;
    std::vector<economy::AudioSourceId> live;
    std::vector<std::pair<std::string, std::function<void(bool)>>> loads;
    economy::AudioSourceId CreateSource(const std::string&, bool, float) override {
        live.push_back(static_cast<economy::AudioSourceId>(live.size() + 1));
        return live.back();
    }
    bool SourceExists(economy::AudioSourceId s) const override {
        return std::find(live.begin(), live.end(), s) != live.end();
    }
    void SetVolume(economy::AudioSourceId, float) override {}
    void LoadClip(const std::string& clip, std::function<void(bool)> done) override { loads.emplace_back(clip, std::move(done)); }
    void Play(economy::AudioSourceId s, const std::string& clip, bool loop) override {
        plays.push_back(std::to_string(s) + ":" + clip + (loop ? ":loop" : ""));
    }
    void FinishLoads(bool ok) {
        auto pending = std::move(loads);
        loads.clear();
        for (auto& [clip, done] : pending) done(ok);
    }
};

// Plugs a full set of fakes into the economy and keeps pointers to them.
struct FakeLinks {
    FakeCredits* credits;
    FakeUploader* uploader;
    FakeServerTime* serverTime;
    FakeMoneyConfig* moneyConfig;
    FakeRequests* requests;
    FakeAdverts* adverts;
    FakeViews* views;
    FakeAudio* audio;

    FakeLinks() {
        auto& p = economy::Ports::Instance();
        p.credits = std::make_unique<FakeCredits>();
        p.uploader = std::make_unique<FakeUploader>();
        p.serverTime = std::make_unique<FakeServerTime>();
        p.moneyConfig = std::make_unique<FakeMoneyConfig>();
        p.requests = std::make_unique<FakeRequests>();
        p.adverts = std::make_unique<FakeAdverts>();
        p.views = std::make_unique<FakeViews>();
        p.audio = std::make_unique<FakeAudio>();
        credits = static_cast<FakeCredits*>(p.credits.get());
        uploader = static_cast<FakeUploader*>(p.uploader.get());
        serverTime = static_cast<FakeServerTime*>(p.serverTime.get());
        moneyConfig = static_cast<FakeMoneyConfig*>(p.moneyConfig.get());
        requests = static_cast<FakeRequests*>(p.requests.get());
        adverts = static_cast<FakeAdverts*>(p.adverts.get());
        views = static_cast<FakeViews*>(p.views.get());
        audio = static_cast<FakeAudio*>(p.audio.get());
    }
};
