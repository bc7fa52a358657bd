#include "app/StartUp.h"

#include "app/Scenes.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "sdk/SDKMgr.h"
#include "shell/asset/ResMgr.h"

namespace app {

void BuildOfflineStart() {
    if (!economy::GameMgr::Instacne) engine::GameObject::Create("GameMgr")->AddComponent<economy::GameMgr>();
    shell::ResMgr::Instance();
    sdk::SDKMgr::Instance()->Init();
    economy::UserInfo::Instance(); // reads the stored record
    shell::ResMgr::Instance().OnResReady([] { engine::World::Get().LoadScene(kPlayScene); });
}

} // namespace app
