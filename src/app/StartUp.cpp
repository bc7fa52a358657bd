/*
 * Starts play without a login: managers first, then the stored record, and the play scene only
 * once resources are ready.
 */
#include "app/StartUp.h"

#include "app/Scenes.h"
#include "economy/record/UserInfo.h"
#include "engine/core/World.h"
#include "shell/asset/ResMgr.h"
#include "shell/login/LoginPanel.h"

namespace app {

void BuildOfflineStart() {
    shell::CreateStartManagers();
    economy::UserInfo::Instance(); // reads the stored record
    shell::ResMgr::Instance().OnResReady([] { engine::World::Get().LoadScene(kPlayScene); });
}

} // namespace app
