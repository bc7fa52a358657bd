/*
 * Keeps the level state and works out what depends on it. Init indexes the catalogue rows that the
 * lookups search, and curLevel() feeds both the layout choice and the seed reward. Work for the
 * board and the result view goes out through optional hooks, each skipped when unset.
 * RandSeedReward only draws a reward; the record changes when that reward is passed to AddSeedNum.
 */
#include "shell/model/LvlDM.h"

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "shell/model/UserRecord.h"
#include "shell/overlay/LoadingView.h"

#include <spdlog/spdlog.h>

namespace shell {

void LvlDM::Init() { Init(localModelMgr()); }

void LvlDM::Init(config::LocalModelManager& tables) {
    eleInfoDic.Clear();
    // The index holds raw pointers into rows the tables own, so it must be refilled if the tables
    // are replaced.
    for (const auto& row : tables.GetElementInfo_GeneralModelInstance().GetAllElements()) eleInfoDic.Set(row->Code, row.get());
}

int LvlDM::curLevel() const {
    if (testLevelID > 0) return testLevelID;
    const int recorded = user().curLevelID;
    return recorded != 0 ? recorded : 1;
}

const config::ElementInfo_General* LvlDM::GetEleByCode(int code) const {
    const auto* row = eleInfoDic.Find(code);
    return row ? *row : nullptr;
}

int LvlDM::GetEleSpecialCodeByOrginCode_TypeJ(int orginCode) const {
    for (const auto& [code, row] : eleInfoDic)
        if (row && row->EleType == "j" && row->ConnectCode == orginCode) return code;
    return fallbackColourBallCode;
}

std::shared_ptr<const config::LevelData> LvlDM::GetCurLvlData(config::LevelLoader& loader) const {
    return loader.GetOrSubstitute(curLevel());
}

void LvlDM::isUIModel(bool value) {
    // Stored before the hook runs, so the hook can already read the new state.
    _isUIModel = value;
    if (onUIModelChanged) onUIModelChanged(value);
}

void LvlDM::EnterLvl(int scenemodel) {
    SceneModel = scenemodel;
    isUIModel(false);
    isGameEnding = false;
    LoadingView::Instance().Show();
    RecoveryAllEle();
    if (!engine::World::Get().LoadScene(kPlayScene)) spdlog::error("[shell] the play scene is not registered");
}

void LvlDM::RecoveryAllEle() {
    if (recoverElements) recoverElements();
}

void LvlDM::GameEnd(bool isComplete, int /*leftStep*/) {
    curStarCount = isComplete ? 3 : 0;
    if (openGameEndView) openGameEndView();
}

Dictionary_Ser<int, int> LvlDM::RandSeedReward(const config::RandomRange& random) const {
    Dictionary_Ser<int, int> reward;
    const int level = curLevel();
    if (level <= 3) return reward;
    if (level == 4) {
        reward.Set(1, 1);
        return reward;
    }
    static constexpr int seedCodes[] = {1, 2, 3, 4};
    auto draw = [&random](int lo, int hiExclusive) {
        // Without a random source every draw gives its low bound: level 5 then yields one draw of
        // code 1 with 2 seeds.
        const int v = random ? random(lo, hiExclusive) : lo;
        // An out-of-range result falls back to the low bound, which keeps the index below inside
        // seedCodes.
        return v < lo || v >= hiExclusive ? lo : v;
    };
    const int draws = draw(1, 3);
    for (int i = 0; i < draws; ++i) {
        const int code = seedCodes[draw(0, 4)];
        reward.Set(code, draw(2, 5));
    }
    return reward;
}

void LvlDM::AddSeedNum(const Dictionary_Ser<int, int>& reward) {
    AddSeedNum(reward, user().seedCodeNumDic);
    engine::Services::Get<UserRecord>().Save();
}

void LvlDM::AddSeedNum(const Dictionary_Ser<int, int>& reward, Dictionary_Ser<int, int>& seedCodeNumDic) {
    for (const auto& [code, n] : reward) seedCodeNumDic[code] += n;
}

} // namespace shell
