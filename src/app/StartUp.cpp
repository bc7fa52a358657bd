#include "app/StartUp.h"

#include "app/Scenes.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "net/Messages.h"
#include "sdk/SDKMgr.h"
#include "shell/asset/ResMgr.h"

#include <spdlog/spdlog.h>

#include <memory>

namespace app {

void BuildStartUp() {
    if (!economy::GameMgr::Instacne) engine::GameObject::Create("GameMgr")->AddComponent<economy::GameMgr>();
    shell::ResMgr::Instance();
    sdk::SDKMgr::Instance()->Init();
    engine::GameObject::Create("StartUp")->AddComponent<StartUp>();
}

void StartUp::Start() {
    economy::UserInfo::Instance();  // reads the stored record
    engine::Weak<StartUp> self(this);
    auto login = std::make_shared<net::WWWLogin>([self](bool ok, const std::string& text) {
        if (!ok) spdlog::warn("login failed ({}); playing with the local record", text.substr(0, 120));
        if (StartUp* s = self.get()) s->enterPlay();
    });
    login->SendData();
}

void StartUp::enterPlay() {
    if (entered_) return;
    entered_ = true;
    shell::ResMgr::Instance().OnResReady([] { engine::World::Get().LoadScene(kPlayScene); });
}

} // namespace app
