#include "app/StartUp.h"

#include "app/Scenes.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "sdk/SDKMgr.h"
#include "shell/asset/ResMgr.h"

#include <spdlog/spdlog.h>

namespace app {

void BuildStartUp() {
    if (!economy::GameMgr::Instacne) engine::GameObject::Create("GameMgr")->AddComponent<economy::GameMgr>();
    shell::ResMgr::Instance();
    sdk::SDKMgr::Instance()->Init();
    engine::GameObject::Create(StartUp::kObjectName)->AddComponent<StartUp>();
}

void StartUp::Start() {
    economy::UserInfo::Instance();  // reads the stored record
    sdk::SDKMgr::Instance()->LoginWX();
    Invoke("AuthoriseTimeout", [this] {
        if (!loginSent_) spdlog::warn("no WeChat authorisation within {} s; logging in without one", kAuthoriseSeconds);
        login();
    }, kAuthoriseSeconds);
}

void StartUp::OnWXLoginComplete(bool hasResult) {
    if (!hasResult) spdlog::warn("WeChat authorisation refused; logging in without one");
    login();
}

void StartUp::login() {
    if (loginSent_) return;
    loginSent_ = true;
    auto* g = economy::GameMgr::Instacne;
    if (!g) return enterPlay();
    engine::Weak<StartUp> self(this);
    g->Login([self](bool ok) {
        if (!ok) spdlog::warn("login failed; playing with the local record");
        if (StartUp* s = self.get()) s->enterPlay();
    });
}

void StartUp::enterPlay() {
    if (entered_) return;
    entered_ = true;
    shell::ResMgr::Instance().OnResReady([] { engine::World::Get().LoadScene(kPlayScene); });
}

} // namespace app
