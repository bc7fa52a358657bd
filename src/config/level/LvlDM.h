// The level model's data side: which level is current, the element catalogue indexed by code, the
// colour-ball mapping, the current layout (with the "lv_0" substitution), the result stars and the
// garden-seed reward of a won level.
//
// Scene work (EnterLvl loading the play scene, RecoveryAllEle, opening the result view, the board
// mask on isUIModel) belongs to the shell and the board; they plug in through the hooks below.
// The player record is reached through `playerLevel` for the same reason.
#pragma once

#include "config/Dictionary_Ser.h"
#include "config/level/LevelBlocks.h"
#include "config/level/LevelData.h"
#include "config/level/LevelLoader.h"
#include "config/table/LocalModelManager.h"

#include <functional>
#include <memory>

namespace config {

class LvlDM {
public:
    // 0: the play scene shows a puzzle level; 1: the garden.
    int SceneModel = 0;
    // Element `Code` -> catalogue row, in catalogue order; rows belong to the LocalModelManager.
    Dictionary_Ser<int, const ElementInfo_General*> eleInfoDic;
    int testLevelID = 0;
    int curStarCount = 0;
    bool isGameEnding = false;

    // The player record's `curLevelID`; unset reads as 0.
    std::function<int()> playerLevel;
    // Runs when isUIModel is set (the board turns its mask off while true and re-checks its fill).
    std::function<void(bool)> onUIModelChanged;
    // Opens the level result view after GameEnd has set the stars.
    std::function<void()> openGameEndView;

    // Fills eleInfoDic from every catalogue row in file order (a later row with the same code
    // replaces the earlier one in place).
    void Init(LocalModelManager& tables);

    int curLevel() const;
    const ElementInfo_General* GetEleByCode(int code) const;
    // Code of the first colour ball ("j") whose ConnectCode is `orginCode`; 8 when there is none.
    int GetEleSpecialCodeByOrginCode_TypeJ(int orginCode) const;
    // Layout of curLevel from the loader; "lv_0" renumbered when the level was not loaded.
    std::shared_ptr<const LevelData> GetCurLvlData(LevelLoader& loader) const;

    bool isUIModel() const { return _isUIModel; }
    void isUIModel(bool value);

    // Stars 3 for a win, 0 for a loss, then the result view. `leftStep` is not used.
    void GameEnd(bool isComplete, int leftStep);
    void UpgradeLevel() {}

    // Seeds won with curLevel: none up to level 3, {1: 1} at level 4, else one or two draws of a
    // code in 1..4 with 2..4 seeds each (a repeated code keeps the later count).
    Dictionary_Ser<int, int> RandSeedReward(const RandomRange& random) const;
    // Adds each reward count to the player's seed stock (creating entries); the caller saves.
    static void AddSeedNum(const Dictionary_Ser<int, int>& reward, Dictionary_Ser<int, int>& seedCodeNumDic);

    static constexpr int fallbackColourBallCode = 8;

private:
    bool _isUIModel = false;
};

} // namespace config
