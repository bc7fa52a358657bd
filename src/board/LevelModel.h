// The process's level model (the shared shell::LvlDM) and the game-data tuning the board plays by.
#pragma once

#include "economy/config/GameConfigs.h"

namespace shell {
class LvlDM;
}

namespace board {

// The game-data tuning: the application controller's when it exists, else the board's defaults.
economy::GameDataConfig& DataConfig();

// The registry's level model, with the board's part of entering a level plugged in.
shell::LvlDM& LevelModel();

} // namespace board
