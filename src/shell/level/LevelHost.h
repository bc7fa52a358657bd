// LevelHost: what the level screen and the result views read and call on the board side — the
// board's live counters and actions, the level model (its data, the seed reward, the UI mode that
// stops the board's input), the player's booster stock and record, sounds and pooled effects, and
// the scene changes after a level. The economy and the SDK are LevelOffers'. A service
// (engine/core/Services.h): the board implements it (the shell cannot depend on the board) and the
// app installs it once. The fallback has no board: the screens show their layout defaults and do
// nothing on taps.
#pragma once

#include "config/level/LevelData.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace shell {

class LevelHost {
public:
    virtual ~LevelHost() = default;

    // The board.
    virtual bool BoardExists() const = 0;
    virtual int totalStep() const = 0;
    virtual int Collected(int code) const = 0;  // taskCodeNum, 0 when absent
    virtual int selectTool() const = 0;         // CombCtrl.ToolType value
    virtual float min_height() const = 0;
    virtual float max_height() const = 0;
    virtual void StopWaitGameOverToEnd() = 0;
    virtual void ChangeToolState(int tool) = 0;
    virtual void OnClickRedpack() = 0;
    virtual bool isCompleteTask() const = 0;
    virtual float LevelSeconds() const = 0;  // since the board started taking taps
    // A fill pass after a screen over the board closed (it also runs the end check).
    virtual void ResumeBoard() = 0;

    // The level and the player.
    virtual std::shared_ptr<const config::LevelData> CurLvlData() const = 0;
    virtual int curLevel() const = 0;
    virtual bool isGameEnding() const = 0;
    virtual int curStarCount() const = 0;  // set by LvlDM.GameEnd: 3 a win, 0 a loss
    virtual bool hasStep() const = 0;
    virtual engine::SpriteRef GetSpriteCode(int code) const = 0;
    virtual int ToolCount(int tool) const = 0;  // toolsNumDic, 0 when absent
    virtual void SetToolCount(int tool, int count) = 0;  // toolsNumDic, saved
    virtual int curLevelID() const = 0;  // the player record's level
    // LvlDM.isUIModel: the board takes no taps while set.
    virtual void SetUIModel(bool on) = 0;
    // The garden seeds won with the current level (LvlDM.RandSeedReward), already added to the
    // player's stock and saved; seed code -> count in draw order, empty up to level 3.
    virtual std::vector<std::pair<int, int>> TakeSeedReward() = 0;
    virtual void RecordSmallRedpackLevel(int level) = 0;  // lastLvlShowSamllRedpackge, saved
    virtual void PlaySound(const std::string& name) = 0;
    // A pooled effect at a world position; null when there is no such effect.
    virtual engine::GameObject* PlayEffect(const std::string& name, engine::Vector3 pos) = 0;

    // The result: play the same level again, or go on to the next one.
    virtual void Replay() = 0;
    virtual void Continue() = 0;

    static LevelHost& Fallback();
};

} // namespace shell
