// A clean SDK bridge for each test: a fresh data folder and settings store, a clean engine, no
// player record, no installed links, no message receivers, no login screen, and a host that records
// every plug-in call (RecordingHost) unless the test installs the desktop one. Tips are recorded
// as real objects, so a test can see them shown and taken away.
#pragma once

#include "economy/controller/GameMgr.h"
#include "engine/core/Services.h"
#include "economy/record/UserInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "engine/util/Random.h"
#include "sdk/SDKMgr.h"
#include "sdk/host/HostMessages.h"
#include "sdk/host/HostPlugin.h"
#include "shell/event/EventMgr.h"
#include "shell/model/DataModelBase.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// One plug-in call as the host received it.
struct HostCall {
    std::string method;
    // Kept as text whatever the type was: trackGALevel(4, 0) is recorded as "4", "0".
    std::vector<std::string> args;
    // An empty optional means the map was not passed, which differs from a map with nothing in it.
    std::optional<sdk::HostMap> texts, ints, decimals;  // trackEventArray only
};

// Each override records its call before it answers, and the getters answer from the public fields,
// so a test can change an answer between calls. The log lives in the fixture and not here, because
// the plug-in slot owns this object and drops it when another host is installed.
class RecordingHost final : public sdk::HostPlugin {
public:
    // Not owned; it must outlive the host. SdkTest uninstalls the host in TearDown, before its own
    // members go.
    std::vector<HostCall>* calls;
    std::string deviceId = "dev-1";
    std::string userId;
    std::string channel = "ch";
    bool nature = true;
    // Counts the Utility objects alive now. It is back at 0 once each one handed out has been
    // destroyed, so a test can see a leaked one.
    int utilitiesOpen = 0;
    bool utilityThrows = false;

    explicit RecordingHost(std::vector<HostCall>* c) : calls(c) {}

    // The three empty braces are texts, ints and decimals, in the member order of HostCall.
    void add(std::string m, std::vector<std::string> a = {}) { calls->push_back({std::move(m), std::move(a), {}, {}, {}}); }
    void initSDK() override { add("initSDK"); }
    void initGAKey(const std::string& g, const std::string& s) override { add("initGAKey", {g, s}); }
    bool isNatureChannel() override { add("isNatureChannel"); return nature; }
    std::string getChannel() override { add("getChannel"); return channel; }
    std::string getDeviceId() override { add("getDeviceId"); return deviceId; }
    std::string getUserId() override { add("getUserId"); return userId; }
    void createAccount() override { add("createAccount"); }
    void loginWX() override { add("loginWX"); }
    void openDebugPage() override { add("openDebugPage"); }
    void showVideo(const std::string& id) override { add("showVideo", {id}); }
    void preSplash(const std::string& id) override { add("preSplash", {id}); }
    void showSplash(const std::string& id) override { add("showSplash", {id}); }
    void showFullVideo(const std::string& id) override { add("showFullVideo", {id}); }
    void showInter(const std::string& id) override { add("showInter", {id}); }
    void showFeed(const std::string& id) override { add("showFeed", {id}); }
    void closeFeed() override { add("closeFeed"); }
    void trackGALevel(std::int32_t l, std::int32_t p) override { add("trackGALevel", {std::to_string(l), std::to_string(p)}); }
    void trackEventArray(const std::string& e, const std::optional<sdk::HostMap>& t, const std::optional<sdk::HostMap>& i,
                         const std::optional<sdk::HostMap>& d) override {
        // Goes round add so that the three optional maps are kept as passed, including which of
        // them were absent.
        calls->push_back({"trackEventArray", {e}, t, i, d});
    }
    void track(const std::string& e) override { add("track", {e}); }
    void track2(const std::string& e, const std::string& k, const std::string& v) override { add("track2", {e, k, v}); }
    void trackProfile(const std::string& k, const std::string& v) override { add("trackProfile", {k, v}); }

    // Keeps a reference to the host, so it must not outlive it. The count goes down in the
    // destructor, which also runs when an exception from vibrate unwinds the owner.
    class Utility final : public sdk::HostUtility {
    public:
        explicit Utility(RecordingHost& h) : host(h) { ++host.utilitiesOpen; }
        ~Utility() override { --host.utilitiesOpen; }
        void vibrate(std::int64_t ms) override {
            host.add("vibrate", {std::to_string(ms)});
            // Thrown after recording, so the attempt shows in the log even when it fails.
            if (host.utilityThrows) throw std::runtime_error("no vibrator");
        }
        RecordingHost& host;
    };
    std::unique_ptr<sdk::HostUtility> utilityClass() override { return std::make_unique<Utility>(*this); }
};

// Tips as plain objects named after their text; the network-wait closes are counted.
class RecordingScreens final : public sdk::SdkScreens {
public:
    std::vector<std::string>* tips;
    int* netWaitCloses;
    RecordingScreens(std::vector<std::string>* t, int* n) : tips(t), netWaitCloses(n) {}
    // The "tip:" prefix is what TipLive searches for; change both together.
    engine::GameObject* ShowTips(const std::string& text) override {
        tips->push_back(text);
        return engine::GameObject::Create("tip:" + text);
    }
    void CloseWWWLoading() override { ++*netWaitCloses; }
};

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The desktop host reads such variables ahead of the settings store, so one exported in
        // the shell that runs the tests would change their outcome.
        for (const char* env : {"POPGROVE_AD_SECONDS", "POPGROVE_AD_VIDEO", "POPGROVE_WX_REFUSE", "POPGROVE_CHANNEL",
                                "POPGROVE_NATURE_CHANNEL", "POPGROVE_AD_ECPM"})
            ::unsetenv(env);
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/popgrove-sdk-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::Paths::SetDataDir(dir_);
        engine::Settings::Open(dir_ / "settings.db");
        // Has to come before the installs below: it removes the host, the services and the event
        // observer, and would undo them if it ran later.
        resetAll();
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::InitState(7);
        sdk::HostPlugin::Install(std::make_unique<RecordingHost>(&calls));
        engine::Services::Emplace<sdk::SdkScreens, RecordingScreens>(&tips, &netWaitCloses);
        // The observer captures this fixture; resetAll replaces it with an empty one in TearDown,
        // so no event reaches a fixture that is gone.
        shell::EventMgr::SetObserver([this](shell::EventNames name, const std::any& data) { events.push_back({name, data}); });
    }
    // Engine objects and the host go while the store is still open; the store is closed before its
    // folder is deleted.
    void TearDown() override {
        resetAll();
        engine::Settings::Close();
        std::filesystem::remove_all(dir_);
    }

    // The cast is unchecked and holds just while a RecordingHost is installed. A fixture that
    // installs another host needs its own accessor.
    RecordingHost& host() { return static_cast<RecordingHost&>(sdk::HostPlugin::Current()); }

    // The application controller, as the game has it from start-up.
    static economy::GameMgr* MakeGameMgr() { return engine::GameObject::Create("GameMgr")->AddComponent<economy::GameMgr>(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(engine::Engine::kHeadlessFrame);
    }
    static void Seconds(double s) { engine::Engine::Advance(s); }

    // A message from the plug-in, delivered on the next frame as the host would.
    static void Answer(const std::string& method, const std::string& argument = {}) {
        sdk::HostMessages::Send(sdk::kReceiverName, method, argument);
        Frames(1);
    }

    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.method);
        return out;
    }
    int Count(const std::string& method) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& c : calls) n += c.method == method;
        return n;
    }
    // Whether a tip's object is still on screen.
    static bool TipLive(const std::string& text) {
        auto* go = engine::GameObject::Find("tip:" + text);
        // A destroyed object may still be found by name for a while, so being found is not enough.
        return go && !go->isDestroying();
    }

    // The payload keeps its exact type: reading it with std::any_cast to another type throws.
    struct Raised {
        shell::EventNames name;
        std::any data;
    };
    std::vector<HostCall> calls;
    std::vector<std::string> tips;
    int netWaitCloses = 0;
    std::vector<Raised> events;
    std::filesystem::path dir_;

private:
    // Runs before and after each test. These are process-wide statics and singletons that would
    // carry over into the next test, so any new global state in the bridge needs a line here too.
    static void resetAll() {
        engine::Engine::Reset();
        sdk::HostMessages::Clear();
        sdk::HostPlugin::Uninstall();
        sdk::SDKMgr::SetLoginScreen(nullptr, {});
        sdk::SDKMgr::firstEnterSplash = false;
        engine::Services::Reset();
        economy::UserInfo::ResetInstanceForTests();
        economy::UserInfo::SetUploadHandler({});
        shell::DataModelManager::Instance().ResetForTests();
        shell::EventMgr::SetObserver({});
    }
};
