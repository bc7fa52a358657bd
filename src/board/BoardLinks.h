// BoardLinks: how the board reaches what other subsystems own — screens that open from the board
// (home screen, level screen, the screen for a board that cannot go on), the level screen's goal
// slot and small red packet, the tutorial's booster bar and UI root, analytics and the game-data
// tuning. Each link is set by the subsystem that owns the far side (or by the app) once it exists;
// an unset link logs once and does nothing, so a board runs on its own in tests and tools.
//
// Also the process's level model (the shared config::LvlDM) and the board's default tuning.
#pragma once

#include "economy/config/GameConfigs.h"
#include "engine/core/Math.h"

#include <functional>
#include <map>
#include <string>

namespace config {
class LvlDM;
}
namespace shell {
class VIewBase;
}

namespace board {

struct BoardLinks {
    // Opens a view by class name ("MainView", "LevelView", "CanntPlayView") through the view
    // manager; null when it cannot.
    std::function<shell::VIewBase*(const std::string& view)> openView;
    // The home screen's tutorial entry (MainView.ShowGuid).
    std::function<void()> mainViewShowGuid;
    // The level screen: the first goal slot's world position, lifting it above the tutorial shade,
    // the small red packet, the booster bar.
    std::function<engine::Vector3()> levelViewGetTargetPos;
    std::function<void(bool)> levelViewShowTarget_Up;
    std::function<void()> levelViewOnClickSmallRedpack;
    std::function<void(engine::Vector3)> levelViewSetSamllRedPos;
    std::function<void(bool)> levelViewShowToolBar;
    // The result screen (OpenEndView).
    std::function<void()> openGameEndView;
    // Analytics: event name, texts, integers, decimals (SDKMgr.TrackEventArray), and level progress.
    std::function<void(const std::string&, const std::map<std::string, std::string>&, const std::map<std::string, int>&,
                       const std::map<std::string, float>&)>
        trackEventArray;
    std::function<void(int level, int process)> trackGALevel;
    // The small red packet's placement inputs (red-packet function, pseudo-money ladder present,
    // level last shown).
    std::function<bool()> smallRedpackAllowed;
};

BoardLinks& Links();

// The game-data tuning: the application controller's when it exists, else the board's defaults.
economy::GameDataConfig& DataConfig();

// The process's level model, initialised from the configuration tables on first use.
config::LvlDM& LevelModel();

// Logs once per link name that a link is not set.
void LinkMissing(const char* name);

} // namespace board
