// LvlDM: the level model, a data model of the registry. It knows which level is current, indexes
// the element catalogue by code, maps colours to their colour balls, gives the current layout (with
// the "lv_0" substitution), enters a level or the garden by reloading the play scene, records the
// result stars and draws and credits the garden-seed reward of a won level.
//
// The board is above this layer: what entering and the result need from it (retiring the board
// and recalling its elements, the mask on isUIModel, the result view) plugs in through the hooks
// below. The player record is DataModelBase::user(). Main thread only.
#pragma once

#include "config/Dictionary_Ser.h"
#include "config/level/LevelBlocks.h"
#include "config/level/LevelData.h"
#include "config/level/LevelLoader.h"
#include "config/table/LocalModelManager.h"
#include "shell/model/DataModelBase.h"

#include <functional>
#include <memory>

namespace shell {

using config::Dictionary_Ser;

class LvlDM : public DataModelBase {
public:
    // The play scene every level and garden entry reloads.
    static constexpr const char* kPlayScene = "comb";

    // 0: the play scene shows a puzzle level; 1: the garden. Kept until the next EnterLvl.
    int SceneModel = 0;
    // Element `Code` -> catalogue row, in catalogue order; rows belong to the LocalModelManager.
    Dictionary_Ser<int, const config::ElementInfo_General*> eleInfoDic;
    int testLevelID = 0;
    int curStarCount = 0;
    bool isGameEnding = false;

    // Runs when isUIModel is set (the board turns its mask off while true and re-checks its fill).
    std::function<void(bool)> onUIModelChanged;
    // Opens the level result view after GameEnd has set the stars.
    std::function<void()> openGameEndView;
    // RecoveryAllEle: the board stops for good and every pooled board object goes back to the pool.
    std::function<void()> recoverElements;

    // The registry's Init: the catalogue from the registry's tables.
    void Init() override;
    // Fills eleInfoDic from every catalogue row in file order (a later row with the same code
    // replaces the earlier one in place).
    void Init(config::LocalModelManager& tables);

    // testLevelID when above 0, else the record's curLevelID when not 0, else 1.
    int curLevel() const;
    const config::ElementInfo_General* GetEleByCode(int code) const;
    // Code of the first colour ball ("j") whose ConnectCode is `orginCode`; 8 when there is none.
    int GetEleSpecialCodeByOrginCode_TypeJ(int orginCode) const;
    // Layout of curLevel from the loader; "lv_0" renumbered when the level was not loaded.
    std::shared_ptr<const config::LevelData> GetCurLvlData(config::LevelLoader& loader) const;

    bool isUIModel() const { return _isUIModel; }
    void isUIModel(bool value);

    // Enters the puzzle level (0) or the garden (1): the model is reset for the new scene, the
    // loading overlay covers the change, the board's objects go back to the pool and the play scene
    // reloads at the end of the frame.
    void EnterLvl(int scenemodel);
    void RecoveryAllEle();

    // Stars 3 for a win, 0 for a loss, then the result view. `leftStep` is not used.
    void GameEnd(bool isComplete, int leftStep);
    void UpgradeLevel() {}

    // Seeds won with curLevel: none up to level 3, {1: 1} at level 4, else one or two draws of a
    // code in 1..4 with 2..4 seeds each (a repeated code keeps the later count).
    Dictionary_Ser<int, int> RandSeedReward(const config::RandomRange& random) const;
    // Adds each reward count to the record's seed stock (creating entries), then stores the record.
    void AddSeedNum(const Dictionary_Ser<int, int>& reward);
    static void AddSeedNum(const Dictionary_Ser<int, int>& reward, Dictionary_Ser<int, int>& seedCodeNumDic);

    static constexpr int fallbackColourBallCode = 8;

private:
    bool _isUIModel = false;
};

} // namespace shell
