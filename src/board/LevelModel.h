// The process's level model (the shared config::LvlDM) and the game-data tuning the board plays by.
#pragma once

#include "economy/config/GameConfigs.h"

namespace config {
class LvlDM;
}

namespace board {

// The game-data tuning: the application controller's when it exists, else the board's defaults.
economy::GameDataConfig& DataConfig();

// The process's level model, initialised from the configuration tables on first use.
config::LvlDM& LevelModel();

} // namespace board
