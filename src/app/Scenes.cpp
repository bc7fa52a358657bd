#include "app/Scenes.h"

#include "engine/core/World.h"

namespace app {

void RegisterScenes() {
    auto& world = engine::World::Get();
    // The login panel and the board register their objects here as their subsystems land.
    world.RegisterScene(kLoginScene, [] {});
    world.RegisterScene(kPlayScene, [] {});
}

} // namespace app
