/*
 * Gives the board its tuning and its level model, and plugs in the hook that retires the board
 * before its elements are recovered.
 */
#include "board/LevelModel.h"

#include "board/CombCtrl.h"
#include "board/pool/PoolGameObject.h"
#include "economy/controller/GameMgr.h"
#include "shell/model/LvlDM.h"

namespace board {

economy::GameDataConfig& DataConfig() {
    if (economy::GameMgr::Instacne) return economy::GameMgr::Instacne->dataConfig;
    // One object for the whole process, so changes made through the returned reference last while
    // no controller exists.
    static economy::GameDataConfig defaults;
    return defaults;
}

shell::LvlDM& LevelModel() {
    shell::LvlDM& model = shell::DataModelManager::Instance().GetDataModel<shell::LvlDM>();
    if (!model.recoverElements)
        model.recoverElements = [] {
            if (CombCtrl* c = CombCtrl::Live()) c->Retire();
            if (PoolGameObject::Exists()) PoolGameObject::Instance().RecoveryAllEle();
        };
    return model;
}

} // namespace board
