/*
 * Supplies the stand-by LevelHost for running the screens without a board. Queries return neutral
 * values that the views already handle, actions do nothing, and the two scene changes log a single
 * notice between them.
 */
#include "shell/level/LevelHost.h"

#include <spdlog/spdlog.h>

namespace shell {

namespace {

// No board and no level: zero counts, the moves box shown as the layout has it, every action
// skipped.
class NoLevelHost final : public LevelHost {
public:
    // LevelView tests this before it places the bars around the board or reacts to a booster tap,
    // so the zero heights below are not used for layout.
    bool BoardExists() const override { return false; }
    int totalStep() const override { return 0; }
    int Collected(int) const override { return 0; }
    int selectTool() const override { return 0; }
    float min_height() const override { return 0; }
    float max_height() const override { return 0; }
    void StopWaitGameOverToEnd() override {}
    void ChangeToolState(int) override {}
    void OnClickRedpack() override {}
    bool isCompleteTask() const override { return false; }
    float LevelSeconds() const override { return 0; }
    void ResumeBoard() override {}

    // A null level makes LevelView hide its goal slots and ignore goal updates.
    std::shared_ptr<const config::LevelData> CurLvlData() const override { return nullptr; }
    int curLevel() const override { return 0; }
    bool isGameEnding() const override { return false; }
    int curStarCount() const override { return 0; }
    // True keeps the moves box active; its number then comes from totalStep, so it reads 0.
    bool hasStep() const override { return true; }
    engine::SpriteRef GetSpriteCode(int) const override { return {}; }
    int ToolCount(int) const override { return 0; }
    void SetToolCount(int, int) override {}
    int curLevelID() const override { return 0; }
    void SetUIModel(bool) override {}
    std::vector<std::pair<int, int>> TakeSeedReward() override { return {}; }
    void RecordSmallRedpackLevel(int) override {}
    void PlaySound(const std::string&) override {}
    engine::GameObject* PlayEffect(const std::string&, engine::Vector3) override { return nullptr; }

    void Replay() override { Skipped(); }
    void Continue() override { Skipped(); }

private:
    // Replay and Continue share the flag, so repeated taps leave one log line per host object.
    void Skipped() {
        if (logged_) return;
        logged_ = true;
        spdlog::info("[shell] no level host is installed; the result buttons do nothing");
    }
    bool logged_ = false;
};

} // namespace

// The local static is built on the first call and lives until the process ends. Callers get a
// reference to that one shared object and must not delete it.
LevelHost& LevelHost::Fallback() {
    static NoLevelHost fallback;
    return fallback;
}

} // namespace shell
