// Fixture of the request-layer tests: a clean engine and service registry, a loopback server every
// environment points at, the development keys and a fixed identity.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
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
inline constexpr const char* kTestRewardSecret = "popgrove-dev-reward-secret-0001";

// The identity the requests carry, as the test sets it.
class FixedIdentity final : public net::IdentitySource {
public:
    explicit FixedIdentity(const net::ClientIdentity* who) : who_(who) {}
    net::ClientIdentity Current() const override { return *who_; }

private:
    const net::ClientIdentity* who_;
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
    net::ClientIdentity who;

    void SetUp() override {
        engine::Engine::Reset();
        engine::Services::Reset();
        engine::Reachability::SetReachable(true);
        net::NetSettings s;
        s.url_local = s.url_test = s.url_product = server.Url();
        s.rateUrl = server.Url();
        s.aesKey = kTestKey;
        s.rewardSecret = kTestRewardSecret;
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
        who.authorization = "dev1.e30.sig";
        engine::Services::Emplace<net::IdentitySource, FixedIdentity>(&who);
    }

    void TearDown() override {
        engine::HttpClient::Shutdown();
        engine::Services::Reset();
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
