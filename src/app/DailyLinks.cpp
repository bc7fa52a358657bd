// The daily screens' view of the play scene (economy::PlayArea) over the board's level model.
#include "app/DailyLinks.h"

#include "board/CombCtrl.h"
#include "board/LevelModel.h"
#include "shell/model/LvlDM.h"

namespace app {

void BoardPlayArea::SetUIModel(bool on) { board::LevelModel().isUIModel(on); }

int BoardPlayArea::curLevel() const { return board::LevelModel().curLevel(); }

bool BoardPlayArea::IsBoardActive() const { return board::CombCtrl::Live() != nullptr && board::LevelModel().SceneModel == 0; }

bool BoardPlayArea::isGameEnding() const { return board::LevelModel().isGameEnding; }

void BoardPlayArea::EnterGarden() { board::LevelModel().EnterLvl(1); }

} // namespace app
