#include "app/Scenes.h"

#include "app/StartUp.h"

#include "board/LevelModel.h"
#include "board/automation/BoardCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "garden/GardenScreens.h"
#include "shell/login/LoginPanel.h"
#include "shell/model/LvlDM.h"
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
    // The play scene holds the board (SceneModel 0) or the orchard (1), inside the home screen, which
    // also shows the play area's background. The board opens the home screen itself.
    world.RegisterScene(kPlayScene, [] {
        shell::UIMgr* ui = buildUi();
        if (board::LevelModel().SceneModel == 1) {
            ui->OpenByName("MainView");
            garden::BuildPlayArea(*ui);
        } else {
            board::CreateBoard();
        }
    });
}

} // namespace app
