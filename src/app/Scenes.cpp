#include "app/Scenes.h"

#include "app/StartUp.h"

#include "board/automation/BoardCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "shell/view/UIMgr.h"

namespace app {
namespace {

shell::UIMgr* buildUi() {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    return shell::UIMgr::CreateForScene(camera);
}

} // namespace

void RegisterScenes() {
    auto& world = engine::World::Get();
    world.RegisterScene(kLoginScene, [] {
        buildUi()->LoadBG(0);
        BuildStartUp();
    });
    // The play scene's background is the home screen's (it knows the play area).
    world.RegisterScene(kPlayScene, [] {
        buildUi();
        board::CreateBoard();
    });
}

} // namespace app
