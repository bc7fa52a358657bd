/*
 * Connects the board with the shell around it in both directions. Going out, the board's requests
 * reach the level screen, other views and the effect root through the scene's view manager. Coming
 * back, BoardLevelHost answers the screens from the live controller, the level model and the
 * player record. Controller and views can vanish at any time, so they are checked again on each
 * call, and a missing one gives a neutral value or a skipped action. The host's reads need just a
 * live controller, its commands to the controller one that is playing.
 */
#include "board/link/ShellLinks.h"

#include "board/CombCtrl.h"
#include "board/FiringFx.h"
#include "board/LevelModel.h"
#include "board/automation/BoardProbe.h"
#include "board/pool/PoolGameObject.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/util/Random.h"
#include "engine/ui/Text.h"
#include "shell/asset/ResMgr.h"
#include "shell/level/CanntPlayView.h"
#include "shell/level/GameEndView.h"
#include "shell/level/LevelView.h"
#include "shell/model/LvlDM.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

namespace board {

namespace {

// The board while it takes taps.
CombCtrl* PlayingBoard() {
    CombCtrl* c = CombCtrl::Live();
    return c && c->IsPlaying() ? c : nullptr;
}

template <class View>
View* OpenView() {
    shell::UIMgr* ui = shell::UIMgr::Instance();
    if (!ui) {
        spdlog::warn("[board] no view manager in this scene; {} stays closed", engine::DemangledName(typeid(View).name()));
        return nullptr;
    }
    return ui->Open<View>();
}

// Views of subsystems the board does not include.
void OpenByName(const char* view) {
    // The view is named by a string, so its type need not be known here. The warning covers a
    // missing manager only; what the manager makes of the name is not checked.
    if (shell::UIMgr* ui = shell::UIMgr::Instance()) ui->OpenByName(view);
    else spdlog::warn("[board] no view manager in this scene; {} stays closed", view);
}

} // namespace

// ---- ShellLevelScreen ---------------------------------------------------------------------------

shell::LevelView* ShellLevelScreen::view() const {
    // A view whose object is already being destroyed counts as gone, so calls that arrive while it
    // closes get each method's answer for no screen.
    shell::LevelView* v = view_.get();
    return v && !v->gameObject()->isDestroying() ? v : nullptr;
}

bool ShellLevelScreen::Open() {
    // A failed open stores null over any earlier view, so the methods below then behave as if no
    // screen had been opened.
    view_ = OpenView<shell::LevelView>();
    return view_.Exists();
}

bool ShellLevelScreen::IsOpen() const { return view_.Exists(); }

engine::Vector3 ShellLevelScreen::GetTargetPos() const {
    const shell::LevelView* v = view();
    return v ? v->GetTargetPos() : engine::Vector3{};
}

void ShellLevelScreen::ShowTarget_Up(bool up) {
    if (shell::LevelView* v = view()) v->ShowTarget_Up(up);
}

engine::GameObject* ShellLevelScreen::TargetIcon(int code) const {
    const shell::LevelView* v = view();
    if (!v) return nullptr;
    // Uses find rather than indexing, so asking for a code that is not a goal adds no entry to the
    // view's map.
    auto it = v->targetGoDic.find(code);
    return it != v->targetGoDic.end() ? it->second : nullptr;
}

std::optional<engine::Vector3> ShellLevelScreen::MovesTextPos() const {
    const shell::LevelView* v = view();
    if (!v || !v->tx_limitNum) return std::nullopt;
    return v->tx_limitNum->gameObject()->position();
}

void ShellLevelScreen::SetSamllRedPos(engine::Vector3 pos) {
    if (shell::LevelView* v = view()) v->SetSamllRedPos(pos);
    else spdlog::info("[board] the level screen is not open; the small red packet is not shown");
}

void ShellLevelScreen::OnClickSmallRedpack() {
    if (shell::LevelView* v = view()) v->OnClickSmallRedpack();
    else spdlog::info("[board] the level screen is not open; the small red packet is not handed over");
}

void ShellLevelScreen::ShowToolBar(bool show) {
    if (shell::LevelView* v = view()) v->SetToolsGo(show);
}

// The screen's room in reference pixels, as fractions of the screen's height in reference pixels
// (the whole height: the frame is centred on wider screens and fills taller ones).
ScreenRoom ShellLevelScreen::BoardRoom() const {
    // A static call that needs no open view, since the camera is fitted before the screen opens.
    // For example, a screen 2400 pixels high at a canvas scale of 1.25 is 1920 reference pixels
    // high, and a top bar of 192 then takes 0.1 of it.
    const shell::LevelView::BarRoom bars = shell::LevelView::BoardRoom();
    const float height = static_cast<float>(engine::Screen::height()) / engine::Screen::canvasScale();
    // Written as a negation so that it also catches NaN, which a zero height divided by a zero
    // scale would give.
    if (!(height > 0)) return {};
    return {bars.top / height, bars.bottom / height};
}

// ---- ShellBoardViews ----------------------------------------------------------------------------

void ShellBoardViews::OpenMainView() { OpenByName("MainView"); }
void ShellBoardViews::MainViewShowGuid() {
    shell::UIMgr* ui = shell::UIMgr::Instance();
    // The cast finds the home screen by its interface, without its concrete type. No manager, no
    // such view and a view that is not a HomeGuide all give null and fall through to the lines
    // below.
    if (auto* home = ui ? dynamic_cast<HomeGuide*>(ui->FindView("MainView")) : nullptr) return home->ShowGuid();
    spdlog::info("[board] no home screen is open; its tutorial steps are skipped");
    // Normally the home screen tells the board that no step is shown; with no home screen, this
    // has to say so in its place.
    if (CombCtrl* c = CombCtrl::Live()) c->SetHomeGuiding(false);
}
void ShellBoardViews::OpenCanntPlayView() { OpenView<shell::CanntPlayView>(); }

// The result reads the stars LvlDM.GameEnd has just set.
void ShellBoardViews::OpenResultView(bool) { OpenView<shell::GameEndView>(); }

// ---- ShellEffectLayer ---------------------------------------------------------------------------

engine::GameObject* ShellEffectLayer::EffectRoot() {
    shell::UIMgr* ui = shell::UIMgr::Instance();
    return ui ? ui->effectRoot.get() : nullptr;
}

// ---- BoardLevelHost -----------------------------------------------------------------------------

bool BoardLevelHost::BoardExists() const { return CombCtrl::Live() != nullptr; }

// Like the other numeric reads of the controller here, answers 0 when no board is live, so a
// screen may ask before the board is built or after it is gone. A 0 therefore does not prove that
// a board exists.
int BoardLevelHost::totalStep() const {
    const CombCtrl* c = CombCtrl::Live();
    return c ? c->totalStep() : 0;
}

int BoardLevelHost::Collected(int code) const {
    const CombCtrl* c = CombCtrl::Live();
    return c ? c->Collected(code) : 0;
}

int BoardLevelHost::selectTool() const {
    const CombCtrl* c = CombCtrl::Live();
    return c ? static_cast<int>(c->selectTool()) : 0;
}

float BoardLevelHost::min_height() const {
    const CombCtrl* c = CombCtrl::Live();
    return c ? c->min_height() : 0;
}

float BoardLevelHost::max_height() const {
    const CombCtrl* c = CombCtrl::Live();
    return c ? c->max_height() : 0;
}

void BoardLevelHost::StopWaitGameOverToEnd() {
    if (CombCtrl* c = PlayingBoard()) c->StopWaitGameOverToEnd();
}

void BoardLevelHost::ChangeToolState(int tool) {
    // Checked before the cast, so that -1 or 4 never becomes a ToolType; 0 to 3 pass.
    if (tool < 0 || tool > 3) return;
    if (CombCtrl* c = PlayingBoard()) c->ChangeToolState(static_cast<CombCtrl::ToolType>(tool));
}

void BoardLevelHost::OnClickRedpack() {
    if (CombCtrl* c = PlayingBoard()) c->OnClickRedpack();
}

void BoardLevelHost::ResumeBoard() {
    // The model is asked first: while the game is ending, or with SceneModel other than 0, the
    // board is not touched. Otherwise CheckFill runs, provided the board is playing.
    if (LevelModel().isGameEnding || LevelModel().SceneModel != 0) return;
    if (CombCtrl* c = PlayingBoard()) c->CheckFill();
}

float BoardLevelHost::LevelSeconds() const {
    const CombCtrl* c = CombCtrl::Live();
    return c ? static_cast<float>(engine::Time::time - c->levelStartTime()) : 0.f;
}

bool BoardLevelHost::isCompleteTask() const {
    const CombCtrl* c = CombCtrl::Live();
    // The null test must come first, since the probe is built on a reference to the controller.
    return c && BoardProbe(*c).isCompleteTask();
}

std::shared_ptr<const config::LevelData> BoardLevelHost::CurLvlData() const {
    // The live board's own level wins. The model's lookup serves when there is no board or its
    // level data is not set yet, so the result can come from either source.
    if (const CombCtrl* c = CombCtrl::Live(); c && c->curLevelData()) return c->curLevelData();
    return LevelModel().GetCurLvlData(shell::ResMgr::Instance().levels());
}

int BoardLevelHost::curLevel() const { return LevelModel().curLevel(); }
bool BoardLevelHost::isGameEnding() const { return LevelModel().isGameEnding; }
int BoardLevelHost::curStarCount() const { return LevelModel().curStarCount; }
bool BoardLevelHost::hasStep() const { return DataConfig().hasStep; }

// Goes straight to the packaged sprites and not through ElementArt, so placeholder art does not
// appear here. An unknown code gives an empty sprite.
engine::SpriteRef BoardLevelHost::GetSpriteCode(int code) const {
    const Row* row = LevelModel().GetEleByCode(code);
    return row ? shell::ResMgr::Instance().LoadEleSprite(row->ResName) : engine::SpriteRef{};
}

int BoardLevelHost::ToolCount(int tool) const {
    const int* n = economy::UserInfo::Instance().toolsNumDic.Find(tool);
    return n ? *n : 0;
}

// `count` is the new total, not a change: to spend one of 3, pass 2. It is stored without a range
// check and the record is saved at once.
void BoardLevelHost::SetToolCount(int tool, int count) {
    economy::UserInfo& user = economy::UserInfo::Instance();
    user.toolsNumDic.Set(tool, count);
    user.SaveUserInfo(false);
}

int BoardLevelHost::curLevelID() const { return economy::UserInfo::Instance().curLevelID; }

void BoardLevelHost::SetUIModel(bool on) {
    shell::LvlDM& model = LevelModel();
    // The setter runs only on a real change, so repeating the same value does not trigger it
    // again.
    if (model.isUIModel() != on) model.isUIModel(on);
}

// Each call draws a new reward and adds it to the model, so call it once per reward and keep the
// result for display. The draw is held in one constant, so the seeds added and the seeds returned
// are the same.
std::vector<std::pair<int, int>> BoardLevelHost::TakeSeedReward() {
    shell::LvlDM& model = LevelModel();
    const auto reward = model.RandSeedReward([](int lo, int hi) { return engine::Random::Range(lo, hi); });
    model.AddSeedNum(reward);
    std::vector<std::pair<int, int>> seeds;
    for (const auto& [code, count] : reward) seeds.emplace_back(code, count);
    return seeds;
}

void BoardLevelHost::RecordSmallRedpackLevel(int level) {
    economy::UserInfo& user = economy::UserInfo::Instance();
    user.lastLvlShowSamllRedpackge = level;
    user.SaveUserInfo(false);
}

void BoardLevelHost::PlaySound(const std::string& name) { fx::PlaySound(name); }

engine::GameObject* BoardLevelHost::PlayEffect(const std::string& name, engine::Vector3 pos) { return fx::Pull(name, pos); }

// Enters without touching testLevelID, whereas Continue clears it first.
void BoardLevelHost::Replay() { LevelModel().EnterLvl(0); }

void BoardLevelHost::Continue() {
    // The next level is the player record's, which the pass reward's answer has set (unchanged
    // when the credit failed: the same level again).
    shell::LvlDM& model = LevelModel();
    // Must be cleared before EnterLvl, so that a test level set earlier is no longer in place when
    // the next level is entered.
    model.testLevelID = 0;
    model.EnterLvl(0);
}

} // namespace board
