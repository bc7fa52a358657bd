#include "app/Scenes.h"

#include "app/StartUp.h"

#include "board/automation/BoardCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "shell/login/LoginPanel.h"
#include "shell/view/UIMgr.h"

namespace app {
namespace {

shell::UIMgr* buildUi() {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    return shell::UIMgr::CreateForScene(camera);
}

} // namespace

void RegisterScenes(bool offline) {
    auto& world = engine::World::Get();
    world.RegisterScene(kLoginScene, [offline] {
        if (offline) {
            buildUi()->LoadBG(0);
            BuildOfflineStart();
            return;
        }
        buildUi();
        shell::BuildLoginPanel();
    });
    world.RegisterScene(kPlayScene, [] {
        buildUi()->LoadBG(0);
        board::CreateBoard();
    });
}

} // namespace app
