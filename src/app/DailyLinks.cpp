// The daily screens' view of the play scene (economy::PlayArea) over the board's level model.
#include "app/DailyLinks.h"

#include "app/Scenes.h"
#include "board/CombCtrl.h"
#include "board/LevelModel.h"
#include "config/level/LvlDM.h"
#include "engine/core/World.h"

#include <spdlog/spdlog.h>

namespace app {

void BoardPlayArea::SetUIModel(bool on) { board::LevelModel().isUIModel(on); }

int BoardPlayArea::curLevel() const { return board::LevelModel().curLevel(); }

bool BoardPlayArea::IsBoardActive() const { return board::CombCtrl::Live() != nullptr && board::LevelModel().SceneModel == 0; }

bool BoardPlayArea::isGameEnding() const { return board::LevelModel().isGameEnding; }

void BoardPlayArea::EnterGarden() {
    board::LevelModel().SceneModel = 1;
    if (!engine::World::Get().LoadScene(kPlayScene)) spdlog::error("[app] the play scene is not registered");
}

} // namespace app
