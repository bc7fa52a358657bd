// Fixture of the request-layer tests: a clean engine, a loopback server every environment points
// at, the development key, a fixed identity, and a ClientState that records every change in order.
#pragma once

#include "engine/core/Engine.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Reachability.h"
#include "net/LoopbackServer.h"
#include "net/WWWBase.h"
#include "net/WWWMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

inline constexpr const char* kTestKey = "e4c07b19f25ad863b1e0f74c29d5a6b8";

// Every change as "Name value", in call order.
class RecordingState : public net::ClientState {
public:
    std::vector<std::string> calls;
    std::vector<net::Record> tickers;

    void SetServerTime(std::int64_t v) override { add("SetServerTime", std::to_string(v)); }
    void SetUid(const std::string& v) override { add("SetUid", v); }
    void SetInviteId(const std::string& v) override { add("SetInviteId", v); }
    void SetServerRecord(const engine::Json& v) override { add("SetServerRecord", v.dump()); }
    void MergeServerRecord() override { add("MergeServerRecord", ""); }
    void SetAdConfig(const engine::Json& v) override { add("SetAdConfig", v.dump()); }
    void SetDataConfig(const engine::Json& v) override { add("SetDataConfig", v.dump()); }
    void SetGameVersion(const std::string& v) override { add("SetGameVersion", v); }
    void SetWithdrawalRecords(const engine::Json& v) override { add("SetWithdrawalRecords", v.dump()); }
    void SetCanWithdrawal(bool v) override { add("SetCanWithdrawal", v ? "true" : "false"); }
    void SetIsUpdate(int v) override { add("SetIsUpdate", std::to_string(v)); }
    void SetUpdateUrl(const std::string& v) override { add("SetUpdateUrl", v); }
    void SetUpdateDesc(const std::string& v) override { add("SetUpdateDesc", v); }
    void CheckUpdate() override { add("CheckUpdate", ""); }
    void SetGoldNum(int v) override { add("SetGoldNum", std::to_string(v)); }
    void SetRedPackageNum(int v) override { add("SetRedPackageNum", std::to_string(v)); }
    void SetAddGoldNum(int v) override { add("SetAddGoldNum", std::to_string(v)); }
    void SetAddRedpackNum(int v) override { add("SetAddRedpackNum", std::to_string(v)); }
    void SetSpinNum(int v) override { add("SetSpinNum", std::to_string(v)); }
    void SetTreeRedPackgeDayNum(int v) override { add("SetTreeRedPackgeDayNum", std::to_string(v)); }
    void SetSignDayRewardList(const std::vector<int>& v) override { add("SetSignDayRewardList", engine::Json(v).dump()); }
    void SetCurLevelID(int v) override { add("SetCurLevelID", std::to_string(v)); }
    void OnWithdrawSuccess(int t, int id) override { add("OnWithdrawSuccess", std::to_string(t) + "," + std::to_string(id)); }
    void RaiseRefreshMoney(int v) override { add("RaiseRefreshMoney", std::to_string(v)); }
    void ShowTips(const std::string& v) override { add("ShowTips", v); }
    void SetMoneyConfig(const engine::Json& r, const engine::Json& g) override { add("SetMoneyConfig", r.dump() + "|" + g.dump()); }
    void SetFalseConfigs(const engine::Json& v) override { add("SetFalseConfigs", v.dump()); }
    void SetOtherRecordList(std::vector<net::Record> v) override {
        add("SetOtherRecordList", std::to_string(v.size()));
        tickers = std::move(v);
    }

    // Names only, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.substr(0, c.find(' ')));
        return out;
    }

private:
    void add(const char* name, const std::string& value) { calls.push_back(std::string(name) + " " + value); }
};

// A completion that remembers how often and with what it ran.
struct Outcome {
    int runs = 0;
    bool ok = false;
    std::string text;
    net::WWWBase::Completion callback() {
        return [this](bool o, std::string t) {
            ++runs;
            ok = o;
            text = std::move(t);
        };
    }
};

class NetTest : public ::testing::Test {
protected:
    LoopbackServer server;
    RecordingState* state = nullptr;
    net::ClientIdentity who;

    void SetUp() override {
        engine::Engine::Reset();
        net::WWWMgr::ResetForTests();
        engine::Reachability::SetReachable(true);
        net::NetSettings s;
        s.url_local = s.url_test = s.url_product = server.Url();
        s.rateUrl = server.Url();
        s.aesKey = kTestKey;
        s.appVersion = "1.2.3";
        s.packageId = "com.popgrove.test";
        net::WWWMgr::SetSettings(s);
        who.uid = "u-1";
        who.wechatId = "wx-union";
        who.wechatName = "小明";
        who.iconUrl = "http://icons/1.png";
        who.sdkUID = "sdk-7";
        who.sdkAndroidID = "android-9";
        who.channel = "store";
        who.isNatureChannel = true;
        who.game_version = "B";
        net::WWWMgr::SetIdentitySource([this] { return who; });
        auto recording = std::make_unique<RecordingState>();
        state = recording.get();
        net::WWWMgr::SetClientState(std::move(recording));
    }

    void TearDown() override {
        engine::HttpClient::Shutdown();
        net::WWWMgr::ResetForTests();
        engine::Reachability::SetReachable(true);
        engine::Engine::Reset();
    }

    // Steps frames (with a little real time for the worker) until `done` holds or time runs out.
    static bool PumpUntil(const std::function<bool()>& done, double seconds = 5) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Step(engine::Engine::kHeadlessFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static bool PumpUntilRan(const Outcome& o, double seconds = 5) {
        return PumpUntil([&] { return o.runs > 0; }, seconds);
    }

    void Answer(const std::string& path, std::string body, int status = 200) {
        LoopbackServer::Reply r;
        r.status = status;
        r.body = std::move(body);
        server.Route(path, r);
    }
};
