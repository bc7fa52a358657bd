// The board's services answered by the shell — the level screen, the other screens the board
// opens, the interface's effect layer — and the shell's LevelHost answered by the live board. The
// app installs each once (src/app/Wiring.cpp); each finds its far side, which lives only while the
// play scene is loaded, through a weak handle on every call.
#pragma once

#include "board/link/BoardViews.h"
#include "board/link/LevelScreen.h"
#include "board/pool/EffectLayer.h"
#include "engine/core/Weak.h"
#include "shell/level/LevelHost.h"

namespace shell {
class LevelView;
}

namespace board {

// The level screen this board opened (shell::LevelView).
class ShellLevelScreen final : public LevelScreen {
public:
    bool Open() override;
    bool IsOpen() const override;
    engine::Vector3 GetTargetPos() const override;
    void ShowTarget_Up(bool up) override;
    engine::GameObject* TargetIcon(int code) const override;
    std::optional<engine::Vector3> MovesTextPos() const override;
    void SetSamllRedPos(engine::Vector3 pos) override;
    void OnClickSmallRedpack() override;
    void ShowToolBar(bool show) override;
    ScreenRoom BoardRoom() const override;

private:
    shell::LevelView* view() const;
    engine::Weak<shell::LevelView> view_;
};

// Views through the scene's view manager: the level's result and the stuck-board screen of the
// shell; the home screen by name (it belongs to another folder) and its tutorial through its
// HomeGuide.
class ShellBoardViews final : public BoardViews {
public:
    void OpenMainView() override;
    void MainViewShowGuid() override;
    void OpenCanntPlayView() override;
    void OpenResultView(bool complete) override;
};

// The scene view manager's effect root.
class ShellEffectLayer final : public EffectLayer {
public:
    engine::GameObject* EffectRoot() override;
};

// The live board's counters and actions, the level model, the player record and the controller.
class BoardLevelHost final : public shell::LevelHost {
public:
    bool BoardExists() const override;
    int totalStep() const override;
    int Collected(int code) const override;
    int selectTool() const override;
    float min_height() const override;
    float max_height() const override;
    void StopWaitGameOverToEnd() override;
    void ChangeToolState(int tool) override;
    void OnClickRedpack() override;
    void ResumeBoard() override;
    bool isCompleteTask() const override;
    float LevelSeconds() const override;

    std::shared_ptr<const config::LevelData> CurLvlData() const override;
    int curLevel() const override;
    bool isGameEnding() const override;
    int curStarCount() const override;
    bool hasStep() const override;
    engine::SpriteRef GetSpriteCode(int code) const override;
    int ToolCount(int tool) const override;
    void SetToolCount(int tool, int count) override;
    int curLevelID() const override;
    void SetUIModel(bool on) override;
    std::vector<std::pair<int, int>> TakeSeedReward() override;
    void RecordSmallRedpackLevel(int level) override;
    void PlaySound(const std::string& name) override;
    engine::GameObject* PlayEffect(const std::string& name, engine::Vector3 pos) override;

    void Replay() override;
    void Continue() override;
};

} // namespace board
