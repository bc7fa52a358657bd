/*
 * Connects the level screen and the board in both directions. The host answers the screen's
 * questions from the live board, the level model and the player record, and passes its actions to
 * the board; the links let the board open views and reach the level screen. Both sides look up
 * CombCtrl::instance at each call instead of keeping a pointer, so they follow the board across
 * scene reloads. Replay and Continue end in the same reload of the play scene.
 */
#include "board/LevelScreenLink.h"

#include "board/BoardLinks.h"
#include "board/CombCtrl.h"
#include "board/FiringFx.h"
#include "board/pool/PoolGameObject.h"
#include "config/level/LvlDM.h"
#include "economy/record/UserInfo.h"
#include "engine/core/World.h"
#include "shell/asset/ResMgr.h"
#include "shell/level/GameEndView.h"
#include "shell/level/LevelHost.h"
#include "shell/level/LevelView.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

namespace board {

namespace {

constexpr const char* kPlayScene = "comb";

// Actions go through this stricter lookup and are ignored unless a game is running; the plain
// queries below need just an existing board.
CombCtrl* Board() {
    CombCtrl* c = CombCtrl::instance;
    return c && c->isStartGame ? c : nullptr;
}

shell::LevelView* Screen() {
    CombCtrl* c = CombCtrl::instance;
    return c ? c->LevelScreen() : nullptr;
}

// Leaves the level for the play scene again, with every element object back in the pool.
void ReloadPlayScene() {
    // Clearing the flag first makes Board() return null, so screen actions no longer reach the
    // board that is being left while its elements go back to the pool.
    if (CombCtrl* c = CombCtrl::instance) c->isStartGame = false;
    if (PoolGameObject::Exists()) PoolGameObject::Instance().RecoveryAllEle();
    LevelModel().isGameEnding = false;
    if (!engine::World::Get().LoadScene(kPlayScene)) spdlog::error("[board] the play scene is not registered");
}

class BoardLevelHost final : public shell::LevelHost {
public:
    bool BoardExists() const override { return CombCtrl::instance != nullptr; }
    int totalStep() const override { return CombCtrl::instance ? CombCtrl::instance->totalStep : 0; }
    // A code the board has not counted yet gives 0, the same answer as with no board.
    int Collected(int code) const override {
        if (!CombCtrl::instance) return 0;
        const int* n = CombCtrl::instance->taskCodeNum.Find(code);
        return n ? *n : 0;
    }
    int selectTool() const override { return CombCtrl::instance ? static_cast<int>(CombCtrl::instance->selectTool) : 0; }
    float min_height() const override { return CombCtrl::instance ? CombCtrl::instance->min_height : 0; }
    float max_height() const override { return CombCtrl::instance ? CombCtrl::instance->max_height : 0; }
    void StopWaitGameOverToEnd() override {
        if (CombCtrl* c = Board()) c->StopWaitGameOverToEnd();
    }
    void ChangeToolState(int tool) override {
        // The number comes from the screen as a plain int, so values outside 0 to 3 are dropped
        // before the cast to ToolType.
        if (tool < 0 || tool > 3) return;
        if (CombCtrl* c = Board()) c->ChangeToolState(static_cast<CombCtrl::ToolType>(tool));
    }
    void OnClickRedpack() override {
        if (CombCtrl* c = Board()) c->OnClickRedpack();
    }
    void ResumeBoard() override {
        if (CombCtrl* c = Board()) c->CheckFill();
    }

    std::shared_ptr<const config::LevelData> CurLvlData() const override {
        // The level the board holds comes first; the model is asked when there is no board or its
        // data is not set yet.
        if (CombCtrl::instance && CombCtrl::instance->curLevelData) return CombCtrl::instance->curLevelData;
        return LevelModel().GetCurLvlData(shell::ResMgr::Instance().levels());
    }
    int curLevel() const override { return LevelModel().curLevel(); }
    bool isGameEnding() const override { return LevelModel().isGameEnding; }
    bool hasStep() const override { return DataConfig().hasStep; }
    // An unknown code gives an empty sprite reference, so the caller must be ready to draw
    // nothing.
    engine::SpriteRef GetSpriteCode(int code) const override {
        const Row* row = LevelModel().GetEleByCode(code);
        return row ? shell::ResMgr::Instance().LoadEleSprite(row->ResName) : engine::SpriteRef{};
    }
    int ToolCount(int tool) const override {
        const int* n = economy::UserInfo::Instance().toolsNumDic.Find(tool);
        return n ? *n : 0;
    }
    void RecordSmallRedpackLevel(int level) override {
        economy::UserInfo& user = economy::UserInfo::Instance();
        user.lastLvlShowSamllRedpackge = level;
        user.SaveUserInfo(false);
    }
    void PlaySound(const std::string& name) override { fx::PlaySound(name); }
    engine::GameObject* PlayEffect(const std::string& name, engine::Vector3 pos) override { return fx::Pull(name, pos); }

    void Replay() override { ReloadPlayScene(); }
    void Continue() override {
        // The stand-in result view advances the level locally; the full result screen takes the
        // next level from the server's answer to the pass reward.
        config::LvlDM& model = LevelModel();
        const int next = model.curLevel() + 1;
        economy::UserInfo& user = economy::UserInfo::Instance();
        // The record is raised but never lowered. After level 5 next is 6: a player at 5 moves to
        // 6 and is saved, while a player already at 9 stays at 9.
        if (user.curLevelID < next) {
            user.curLevelID = next;
            user.SaveUserInfo(false);
        }
        // Clears the level number that board.load pins, so that it does not carry over into the
        // next board.
        model.testLevelID = 0;
        ReloadPlayScene();
    }
};

// Callers must handle null, which is the answer in a scene without a view manager.
template <class View>
View* OpenView() {
    shell::UIMgr* ui = shell::UIMgr::Instance();
    if (!ui) {
        spdlog::warn("[board] no view manager in this scene; {} stays closed", engine::DemangledName(typeid(View).name()));
        return nullptr;
    }
    return ui->Open<View>();
}

} // namespace

void OpenStandInResultView() {
    // One star is enough for the success view; zero stars shows the failure.
    if (auto* view = OpenView<shell::GameEndView>()) view->Show(LevelModel().curStarCount > 0);
}

void InstallLevelScreenLinks() {
    // Static because the host is registered by address and has to outlive this call.
    static BoardLevelHost host;
    static bool installed = false;
    // A second run would capture the opener installed below as its own previous one and lengthen
    // the chain with each call.
    if (installed) return;
    installed = true;
    shell::LevelHost::Set(&host);

    BoardLinks& links = Links();
    // Copied before openView is overwritten; the lambda keeps the copy and falls back to it for
    // names it does not handle itself.
    auto previous = links.openView;
    links.openView = [previous](const std::string& name) -> shell::VIewBase* {
        if (name == "LevelView") return OpenView<shell::LevelView>();
        if (name == "GameEndView") return OpenView<shell::GameEndView>();
        if (previous) return previous(name);
        spdlog::info("[board] view {} is not built yet; nothing opens", name);
        return nullptr;
    };
    links.levelViewGetTargetPos = [] {
        shell::LevelView* v = Screen();
        // Without a level screen the target is the zero vector, which callers cannot tell from a
        // real position at the origin.
        return v ? v->GetTargetPos() : engine::Vector3{};
    };
    links.levelViewShowTarget_Up = [](bool up) {
        if (shell::LevelView* v = Screen()) v->ShowTarget_Up(up);
    };
    links.levelViewOnClickSmallRedpack = [] {
        if (shell::LevelView* v = Screen()) v->OnClickSmallRedpack();
    };
    links.levelViewSetSamllRedPos = [](engine::Vector3 pos) {
        if (shell::LevelView* v = Screen()) v->SetSamllRedPos(pos);
    };
    links.levelViewShowToolBar = [](bool show) {
        if (shell::LevelView* v = Screen()) v->SetToolsGo(show);
    };
}

} // namespace board
