// Recording stand-ins for the economy's links: answers are held until the test delivers them.
#pragma once

#include "economy/config/TierConfigs.h"
#include "economy/ports/AudioPort.h"
#include "economy/ports/HostPorts.h"
#include "economy/ports/ServerPorts.h"
#include "economy/ports/ViewPorts.h"
#include "engine/core/Services.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// A server answer as its body text.
inline std::string Answered(bool success, const std::string& data) {
    // The data text is spliced in unquoted, so it must already be valid JSON: Answered(true,
    // "null") gives {"success":true,"data":null}, and a string value has to bring its own quotes.
    return std::string(R"({"success":)") + (success ? "true" : "false") + R"(,"data":)" + data + "}";
}

// Two first-in, first-out queues filled by FakeServer::AddCoin and Withdraw. The Answer methods
// deliver to the oldest request and need one to be waiting, because front() on an empty deque is
// undefined behaviour.
struct FakeCredits {
    struct Pending {
        economy::AddCoinRequest request;
        economy::TextAnswer done;
    };
    struct PendingWithdrawal {
        economy::WithdrawalRequest request;
        economy::TextAnswer done;
    };
    std::deque<Pending> coins;
    std::deque<PendingWithdrawal> withdrawals;
    // ok false: the transfer failed; otherwise a success answer carrying `data`.
    void AnswerCoin(bool ok, const char* data = "null") {
        // The entry leaves the queue before its callback runs, so a callback that sends a new
        // credit finds the queue already without the answered one.
        auto p = std::move(coins.front());
        coins.pop_front();
        // A failed transfer hands over an empty text, and `data` is ignored.
        p.done(ok, ok ? Answered(true, data) : std::string());
    }
    void AnswerWithdrawal(bool ok, const char* data = "null") {
        auto p = std::move(withdrawals.front());
        withdrawals.pop_front();
        p.done(ok, ok ? Answered(true, data) : std::string());
    }
};

// `bodies` keeps each upload for inspection while `pending` shrinks with each Answer, so after the
// first answer bodies[1] belongs to pending[0].
struct FakeUploader {
    std::vector<std::string> bodies;
    std::deque<economy::TextAnswer> pending;
    void Answer(bool ok) {
        auto d = std::move(pending.front());
        pending.pop_front();
        // The transfer flag stays true: ok false means the server replied
        // {"success":false,"data":null}, unlike FakeCredits, where it means that no reply came.
        d(true, Answered(ok, "null"));
    }
};

// Just the latest request can be answered, since a new one replaces `onTime`. Before the first
// request it is empty, and calling it would throw std::bad_function_call.
struct FakeServerTime {
    int requests = 0;
    // Answers the last request with the server's milliseconds.
    std::function<void(std::int64_t)> onTime;
};

// Tests answer with typed tier lists, and FakeServer turns them into the text the real callback
// expects. Answering does not remove the entry from `pending`; a test that wants the next one pops
// it itself.
struct FakeMoneyConfig {
    using Done = std::function<void(bool ok, std::optional<economy::RedPackageConfigDataArray> red,
                                    std::optional<economy::GoldConfigDataArray> gold)>;
    std::vector<std::string> versions;
    std::deque<Done> pending;
};

// `reachable` is an input the test sets, while `env`, `fetched` and `pending` record what the code
// under test asked for. The last two grow together, so equal indexes belong to one image.
struct FakeRequests {
    bool reachable = true;
    economy::ServerEnv env = economy::ServerEnv::product;
    std::vector<std::string> fetched;
    std::deque<std::function<void(economy::IconTexture)>> pending;
};

// Holds every request until the test answers it; the login, ticker and ladder answers are texts.
struct FakeServer final : economy::ServerLink {
    FakeCredits credits;
    FakeUploader uploader;
    FakeServerTime serverTime;
    FakeMoneyConfig moneyConfig;
    FakeRequests requests;
    // These callbacks are stored raw, so the test passes the whole body, including the success
    // member, instead of just the data part.
    std::deque<economy::TextAnswer> logins, lamps, shams;

    void Login(economy::TextAnswer done) override { logins.push_back(std::move(done)); }
    void AddCoin(const economy::AddCoinRequest& r, economy::TextAnswer done) override {
        // The request is copied, because the caller's object may be gone by the time the answer is
        // delivered.
        credits.coins.push_back({r, std::move(done)});
    }
    void Withdraw(const economy::WithdrawalRequest& r, economy::TextAnswer done) override {
        credits.withdrawals.push_back({r, std::move(done)});
    }
    void SaveUserData(const std::string& dataJson, economy::TextAnswer done) override {
        uploader.bodies.push_back(dataJson);
        uploader.pending.push_back(std::move(done));
    }
    void RequestServerTime(economy::TextAnswer done) override {
        ++serverTime.requests;
        // `done` is captured by copy, so one request can be answered repeatedly. onTime(5)
        // delivers {"success":true,"data":{"time":5}}, with the time as a number.
        serverTime.onTime = [done](std::int64_t ms) { done(true, Answered(true, R"({"time":)" + std::to_string(ms) + "}")); };
    }
    void RequestMoneyConfig(const std::string& v, economy::TextAnswer done) override {
        moneyConfig.versions.push_back(v);
        // A list that is not given leaves its key out instead of writing null: with neither, the
        // data part is {}.
        moneyConfig.pending.push_back([done](bool ok, std::optional<economy::RedPackageConfigDataArray> red,
                                             std::optional<economy::GoldConfigDataArray> gold) {
            if (!ok) return done(false, "");
            engine::OrderedJson data = engine::OrderedJson::object();
            if (red) data["red"] = *red;
            if (gold) data["gold"] = *gold;
            done(true, Answered(true, data.dump()));
        });
    }
    void RequestSham(economy::TextAnswer done) override { shams.push_back(std::move(done)); }
    void RequestLamp(economy::TextAnswer done) override { lamps.push_back(std::move(done)); }
    void SetEnvironment(economy::ServerEnv e) override { requests.env = e; }
    bool IsReachable() const override { return requests.reachable; }
    void FetchImage(const std::string& url, float, std::function<void(economy::IconTexture)> done) override {
        requests.fetched.push_back(url);
        requests.pending.push_back(std::move(done));
    }
};

// Showing a video just records it. The player earns the reward when the test calls rewards[i],
// which belongs to videos[i], and `showing` changes to true only if the test sets it.
struct FakeAdverts : economy::AdvertSink {
    std::vector<std::string> videos;
    std::vector<std::function<void()>> rewards;
    std::vector<std::string> splashes;
    std::vector<economy::AnalyticsEvent> events;
    bool showing = false;
    int cleared = 0;
    // controller_money_test.cpp expects these four values in the JSON of a type 5 credit, so a
    // change here has to be made there too.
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
    // Each show adds one and each hide takes one away, so 0 after an answer proves that the calls
    // were paired, and a negative value reveals an extra hide.
    int netWait = 0;  // open overlays
    struct Reward {
        int type, title;
        // Stands for the player's tap on the reward screen; it runs when the test calls it.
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
        // Ids count up from 1 and are derived from the list's size, so they stay unique only while
        // `live` does not shrink: after erasing 1 from {1, 2}, the next id would be 2 again.
        live.push_back(static_cast<economy::AudioSourceId>(live.size() + 1));
        return live.back();
    }
    bool SourceExists(economy::AudioSourceId s) const override {
        return std::find(live.begin(), live.end(), s) != live.end();
    }
    void SetVolume(economy::AudioSourceId, float) override {}
    void LoadClip(const std::string& clip, std::function<void(bool)> done) override { loads.emplace_back(clip, std::move(done)); }
    void Play(economy::AudioSourceId s, const std::string& clip, bool loop) override {
        // Source 1 looping a clip named "pop" is logged as "1:pop:loop", and as "1:pop" without
        // looping.
        plays.push_back(std::to_string(s) + ":" + clip + (loop ? ":loop" : ""));
    }
    void FinishLoads(bool ok) {
        // The list is taken out before the callbacks run, so a callback may call LoadClip without
        // disturbing this loop; its request waits for the next FinishLoads.
        auto pending = std::move(loads);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        loads.clear();
        for (auto& [clip, done] : pending) done(ok);
    }
};

// Installs a full set of fakes and keeps pointers to them.
struct FakeLinks {
    // These pointers own nothing. Destroying FakeLinks leaves the fakes installed in Services, and
    // a pointer must not be used once its link has been removed there.
    FakeServer* server;
    FakeCredits* credits;
    FakeUploader* uploader;
    FakeServerTime* serverTime;
    FakeMoneyConfig* moneyConfig;
    FakeRequests* requests;
    FakeAdverts* adverts;
    FakeViews* views;
    FakeAudio* audio;

    FakeLinks() {
        using engine::Services;
        server = &Services::Emplace<economy::ServerLink, FakeServer>();
        adverts = &Services::Emplace<economy::AdvertSink, FakeAdverts>();
        views = &Services::Emplace<economy::ViewOpener, FakeViews>();
        audio = &Services::Emplace<economy::AudioPlayer, FakeAudio>();
        // These five point into members of the FakeServer, so `server` has to be set first and
        // they share its lifetime.
        credits = &server->credits;
        uploader = &server->uploader;
        serverTime = &server->serverTime;
        moneyConfig = &server->moneyConfig;
        requests = &server->requests;
    }
};
