#include "board/LevelModel.h"

#include "config/level/LvlDM.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "shell/model/DataModelBase.h"

namespace board {

economy::GameDataConfig& DataConfig() {
    if (economy::GameMgr::Instacne) return economy::GameMgr::Instacne->dataConfig;
    static economy::GameDataConfig defaults;
    return defaults;
}

config::LvlDM& LevelModel() {
    static config::LvlDM model;
    static bool initialised = false;
    if (!initialised) {
        initialised = true;
        model.Init(shell::DataModelManager::Instance().localModelMgr());
        model.playerLevel = [] { return economy::UserInfo::Instance().curLevelID; };
    }
    return model;
}

} // namespace board
