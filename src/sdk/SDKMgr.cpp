// Instance, message dispatch, pass-through calls and the links to the rest of the game.
#include "sdk/SDKMgr.h"

#include "sdk/detail/SDKMgrShared.h"
#include "sdk/host/HostMessages.h"
#include "sdk/host/HostPlugin.h"

#include "economy/config/GameConfigs.h"
#include "economy/controller/GameMgr.h"
#include "engine/core/Services.h"
#include "economy/record/UserInfo.h"
#include "shell/overlay/TipsView.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

#include <map>

namespace sdk {

namespace {

// Held inside a function so that it is constructed on first use, whatever the order of static
// initialisation. Awake sets it and OnDestroy clears it.
engine::Weak<SDKMgr>& registered() {
    static engine::Weak<SDKMgr> instance;
    return instance;
}

// What SetLoginScreen stores. The weak token tells whether the panel still lives without keeping
// it alive.
struct LoginScreen {
    std::weak_ptr<void> life;
    std::function<void()> loadScene_Comb;
};

LoginScreen& loginScreen() {
    static LoginScreen screen;
    return screen;
}

// The current scene's view manager.
class SceneScreens final : public SdkScreens {
public:
    // Returns null when there is no view manager or it gives no tip, so callers must allow for a
    // missing object.
    engine::GameObject* ShowTips(const std::string& text) override {
        if (auto* ui = shell::UIMgr::Instance())
            if (auto* tips = ui->ShowTips(text)) return tips->gameObject();
        spdlog::info("[sdk] tip with no view manager: {}", text);
        return nullptr;
    }
    void CloseWWWLoading() override {
        if (auto* ui = shell::UIMgr::Instance()) ui->CloseWWWLoading();
    }
};

using Callback = void (SDKMgr::*)(const std::string&);
// Maps message names to member functions. The keys must match the plug-in's message names exactly,
// case included; a new answer needs an entry here to be dispatched.
const std::map<std::string, Callback, std::less<>>& callbacks() {
    static const std::map<std::string, Callback, std::less<>> table = {
        {"OnRewardVideoBack", &SDKMgr::OnRewardVideoBack}, {"OnFullScreenClose", &SDKMgr::OnFullScreenClose},
        {"OnInterAD_Close", &SDKMgr::OnInterAD_Close},     {"OnFeedAD_Show", &SDKMgr::OnFeedAD_Show},
        {"OnSplash_Close", &SDKMgr::OnSplash_Close},       {"OnWXAuthorizeBack", &SDKMgr::OnWXAuthorizeBack},
        {"OnWXLoginBack", &SDKMgr::OnWXLoginBack},
    };
    return table;
}

} // namespace

// Looks in the order registered manager, named scene object, new object. The second step covers a
// manager whose Awake has not registered it yet, and skips one already marked as a duplicate,
// which is about to be destroyed.
SDKMgr* SDKMgr::Instance() {
    if (auto* mgr = registered().get()) return mgr;
    if (auto* go = engine::GameObject::Find(kObjectName))
        if (auto* mgr = go->GetComponent<SDKMgr>(); mgr && !mgr->duplicate_) return mgr;
    auto* go = engine::GameObject::Create(kObjectName);
    engine::GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<SDKMgr>();
}

// The first manager to get here wins. A later one marks itself and leaves before registering, so
// it never takes over the messages.
void SDKMgr::Awake() {
    if (auto* other = registered().get(); other && other != this) {
        duplicate_ = true;
        engine::GameObject::Destroy(gameObject());
        return;
    }
    registered() = this;
    if (gameObject()->parent() == nullptr) engine::GameObject::DontDestroyOnLoad(gameObject());
    // The handler captures this, so it must not outlive the manager; OnDestroy unregisters it with
    // the same name and owner.
    HostMessages::Register(kObjectName, this, [this](const std::string& method, const std::string& argument) {
        if (!ReceiveMessage(method, argument)) spdlog::warn("[sdk] SDKMgr has no answer named '{}'", method);
    });
}

void SDKMgr::OnDestroy() {
    // A duplicate must leave the registration alone, or its destruction would cut the surviving
    // manager off from the plug-in's answers.
    if (duplicate_ || registered().get() != this) return;
    registered().reset();
    HostMessages::Unregister(kObjectName, this);
}

// Finds the member function by name and calls it on this object before returning true.
bool SDKMgr::ReceiveMessage(const std::string& method, const std::string& argument) {
    const auto& table = callbacks();
    auto it = table.find(method);
    if (it == table.end()) return false;
    (this->*(it->second))(argument);
    return true;
}

// Replaces the earlier screen and callback together. A null panel stores an empty token, which
// counts as expired, so LoginScreenExists then answers false.
void SDKMgr::SetLoginScreen(const engine::Component* panel, std::function<void()> loadScene_Comb) {
    loginScreen() = LoginScreen{panel ? panel->LifeToken() : std::weak_ptr<void>{}, std::move(loadScene_Comb)};
}

HostPlugin& SDKMgr::host() { return HostPlugin::Current(); }

// Falls back to default tuning while there is no controller, so callers can read it at any time.
// The reference may belong to the controller and should not be kept.
const economy::GameADConfig& SDKMgr::adConfig() const {
    static const economy::GameADConfig defaults;
    return economy::GameMgr::Instacne ? economy::GameMgr::Instacne->adConfig : defaults;
}

// One shared object is enough, because SceneScreens asks for the current view manager on each call
// and so follows scene changes.
SdkScreens& SdkScreens::Fallback() {
    static SceneScreens fallback;
    return fallback;
}

SdkScreens& SDKMgr::screens() { return engine::Services::Get<SdkScreens>(); }

// Level and login-screen queries shared by the topic files.
int CurrentLevel() {
    // A level of 0 in the record is treated as level 1.
    const int level = economy::UserInfo::Instance().curLevelID;
    return level != 0 ? level : 1;
}

bool LoginScreenExists() { return !loginScreen().life.expired(); }

// Works on a copy of the callback, so the running function survives if it replaces the login
// screen itself. It does not test whether the panel lives; LoginScreenExists answers that.
void LoginScreenLoadComb() {
    if (auto call = loginScreen().loadScene_Comb) call();
}

void SDKMgr::Init() { host().initSDK(); }

void SDKMgr::InitGAKey(const std::string& game_key, const std::string& secret_key) { host().initGAKey(game_key, secret_key); }

bool SDKMgr::IsNatureChannel() { return host().isNatureChannel(); }

std::string SDKMgr::GetChannel() { return host().getChannel(); }

std::string SDKMgr::GetDeviceId() {
    // An empty answer is not kept as final: the next call asks the plug-in again until it gives an
    // id.
    if (sdkAndroidID.empty()) sdkAndroidID = host().getDeviceId();
    return sdkAndroidID;
}

std::string SDKMgr::GetUserId() {
    // Same rule as the device id. Once sdkUID is filled, it is returned without asking the
    // plug-in, so a changed account shows only after the field is rewritten or emptied.
    if (sdkUID.empty()) sdkUID = host().getUserId();
    return sdkUID;
}

void SDKMgr::CreateAccount() { host().createAccount(); }

void SDKMgr::OpenDebugPage() { host().openDebugPage(); }

void SDKMgr::LoginWX() { host().loginWX(); }

void SDKMgr::TrackGALevel(int lvl, int process) { host().trackGALevel(lvl, process); }

void SDKMgr::Track(const std::string& eventName) { host().track(eventName); }

void SDKMgr::Track2(const std::string& eventName, const std::string& key, const std::string& value) {
    host().track2(eventName, key, value);
}

void SDKMgr::TrackProfile(const std::string& key, const std::string& value) { host().trackProfile(key, value); }

} // namespace sdk
