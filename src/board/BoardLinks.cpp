/*
 * Keeps the board's process-wide objects in function-local statics, built on first use.
 */
#include "board/BoardLinks.h"

#include "config/level/LvlDM.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "shell/model/DataModelBase.h"

#include <spdlog/spdlog.h>

#include <set>

namespace board {

BoardLinks& Links() {
    static BoardLinks links;
    return links;
}

// The answer switches from the defaults to the controller's data once a controller exists, so
// don't hold on to the reference.
economy::GameDataConfig& DataConfig() {
    if (economy::GameMgr::Instacne) return economy::GameMgr::Instacne->dataConfig;
    static economy::GameDataConfig defaults;
    return defaults;
}

config::LvlDM& LevelModel() {
    static config::LvlDM model;
    static bool initialised = false;
    if (!initialised) {
        // Set before Init, so a nested call to LevelModel returns the model instead of
        // initialising it again.
        initialised = true;
        model.Init(shell::DataModelManager::Instance().localModelMgr());
        model.playerLevel = [] { return economy::UserInfo::Instance().curLevelID; };
    }
    return model;
}

void LinkMissing(const char* name) {
    static std::set<std::string> warned;
    if (warned.insert(name).second) spdlog::info("[board] {} is not linked; skipped", name);
}

} // namespace board
