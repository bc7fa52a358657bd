// The economy on the request layer against the real game server: a fresh data folder and player
// record, the real server link, an identity signed as the desktop host signs it, and a controller.
#pragma once

#include "net/DevIdentity.h"
#include "net/NetFixture.h"
#include "net/ServerProcess.h"

#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyDM.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "net/Messages.h"
#include "net/bridge/NetServerLink.h"
#include "shell/model/DataModelBase.h"

#include <filesystem>

namespace {

// The player record's uid and fixed SDK ids, as the app's identity source gives them.
class RecordIdentity final : public net::IdentitySource {
public:
    net::ClientIdentity Current() const override {
        net::ClientIdentity who;
        who.uid = economy::UserInfo::Instance().uid;
        who.sdkUID = "sdk-1";
        who.sdkAndroidID = "android-1";
        who.channel = "store";
        who.isNatureChannel = true;
        who.wechatId = "wx-bridge";
        who.authorization = DevAuthorization(who.wechatId);
        if (const auto* g = economy::GameMgr::Instacne) who.game_version = g->game_version;
        return who;
    }
};

} // namespace

class EconomyBridgeTest : public ::testing::Test {
protected:
    ServerProcess real;
    std::filesystem::path dir;
    economy::GameMgr* gm = nullptr;

    void SetUp() override {
        ASSERT_GT(real.port(), 0) << real.Log();
        char pattern[] = "/tmp/popgrove-bridge-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::Paths::SetDataDir(dir);
        engine::Settings::Open(dir / "settings.db");
        resetAll();
        net::NetSettings s = net::NetSettings::Compiled();
        s.url_local = s.url_test = s.url_product = "http://127.0.0.1:" + std::to_string(real.port());
        s.aesKey = kTestKey;
        net::WWWMgr::SetSettings(s);
        engine::Services::Emplace<economy::ServerLink, net::NetServerLink>();
        engine::Services::Emplace<net::IdentitySource, RecordIdentity>();
        gm = engine::GameObject::Create("GameMgr")->AddComponent<economy::GameMgr>();
    }
    void TearDown() override {
        resetAll();
        engine::Settings::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void resetAll() {
        engine::HttpClient::Shutdown();
        engine::Engine::Reset();
        engine::Services::Reset();
        economy::GameMgr::Instacne = nullptr;
        economy::UserInfo::ResetInstanceForTests();
        shell::DataModelManager::Instance().ResetForTests();
    }
    bool Pump(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Step(engine::Engine::kHeadlessFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs `start` with a callback(bool) and waits for it.
    bool Call(const std::function<void(std::function<void(bool)>)>& start) {
        std::optional<bool> result;
        start([&](bool ok) { result = ok; });
        EXPECT_TRUE(Pump([&] { return result.has_value(); })) << real.Log();
        return result.value_or(false);
    }
};

