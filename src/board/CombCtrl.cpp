// CombCtrl: start-up, element cloning, the camera fit, the grid queries and what the level screen
// reads.
#include "board/CombCtrl.h"

#include "board/CombState.h"
#include "board/ElementItem.h"
#include "board/LevelModel.h"
#include "board/link/BoardViews.h"
#include "board/link/ElementArt.h"
#include "board/pool/PoolGameObject.h"
#include "board/rules/Setup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/util/Check.h"
#include "engine/util/Random.h"
#include "shell/asset/ResMgr.h"
#include "shell/model/LvlDM.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <optional>

namespace board {

namespace {

// The reference is weak, so a destroyed board reads as null rather than as a dangling pointer.
engine::Weak<CombCtrl>& LiveBoard() {
    static engine::Weak<CombCtrl> live;
    return live;
}

} // namespace

// The whole text must be one decimal integer that fits an int: "12" gives 12 and "-3" gives -3,
// while "", "12a", " 12" and "+12" give nothing.
std::optional<int> ParseCode(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::vector<MapIndex*> ToCells(const CombCtrl& ctrl, const std::vector<Cell>& cells) {
    std::vector<MapIndex*> out;
    out.reserve(cells.size());
    for (const Cell c : cells) {
        MapIndex* cell = ctrl.GetCell(c);
        POPGROVE_CHECK(cell, "a rule names only cells the grid has");
        out.push_back(cell);
    }
    return out;
}

CombCtrl::CombCtrl() : st_(std::make_unique<CombState>()) {}
// Defined here, where CombState is a complete type, as the unique_ptr that owns it requires.
CombCtrl::~CombCtrl() = default;

CombCtrl* CombCtrl::Live() { return LiveBoard().get(); }

void CombCtrl::Awake() {
    LiveBoard() = this;
    if (!st_->grid.mCamera) st_->grid.mCamera = engine::Camera::main();
    // Objects the pool creates get their ElementItem through this hook. CloneElement still checks
    // for one on every object it pulls.
    PoolGameObject::onNewElement = [](engine::GameObject* go) {
        if (!go->GetComponent<ElementItem>()) go->AddComponent<ElementItem>();
    };
}

void CombCtrl::OnDestroy() {
    // A newer board may already have registered itself in Awake, so the slot is cleared only while
    // it still names this one.
    if (LiveBoard().get() == this) LiveBoard().reset();
    shell::LvlDM* model = st_->grid.lvlDM;
    // The level model outlives the board, so the callback must not stay behind. The model pointer
    // may still be null if the board goes before StartGame.
    if (model && model->onUIModelChanged) model->onUIModelChanged = nullptr;
}

void CombCtrl::Start() {
    AdaptiveCamera();
    engine::Services::Get<BoardViews>().OpenMainView();
    // Resources may become ready after the board is gone. The weak reference turns that late
    // callback into a no-op.
    engine::Weak<CombCtrl> self(this);
    shell::ResMgr::Instance().OnResReady([self] {
        if (CombCtrl* c = self.get()) c->StartGame();
    });
}

void CombCtrl::AdaptiveCamera() {
    engine::Camera* camera = st_->grid.mCamera.get();
    if (!camera) return;
    // The cast comes before the division, since integer division would lose the fraction: 540 by
    // 960 gives 0.5625, not 0.
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    camera->orthographicSize = AdaptiveCameraSize(aspect);
}

void CombCtrl::StartGame() {
    auto& g = st_->grid;
    // Starting is a one-time step: a second call returns here and cannot load the level or start
    // the set-up coroutine twice.
    if (g.startRequested) return;
    g.startRequested = true;
    g.lvlDM = &LevelModel();
    if (g.lvlDM->SceneModel != 0) {
        g.running = false;
        return;
    }
    engine::Weak<CombCtrl> self(this);
    g.lvlDM->onUIModelChanged = [self](bool ui) {
        if (CombCtrl* c = self.get()) c->OnUIModelChanged(ui);
    };
    // The set-up coroutine starts only when the level has been loaded, so until then the grid can
    // be empty and the queries below must cope with that.
    shell::ResMgr::Instance().LoadLevel(g.lvlDM->curLevel(), [self] {
        if (CombCtrl* c = self.get()) c->StartCoroutine(c->IEAsynInit());
    });
}

void CombCtrl::OnUIModelChanged(bool uiModel) {
    if (auto* mask = st_->frame.mSpriteMask.get()) mask->SetEnabled(!uiModel);
    if (!uiModel) CheckFill();
}

// The map must already have its size_x columns. With interal 0.1 and eleSize 0.9 the pitch is 1.0,
// so cell (2, 3) sits at (2, 3, 0). The grid owns the cell, and the returned pointer lasts until
// the same cell is made again.
MapIndex* CombCtrl::NewCell(int x, int y) {
    const auto& g = st_->grid;
    POPGROVE_CHECK(CheckInArea(x, y) && g.mMap.size() == static_cast<std::size_t>(g.size_x),
                   "a new cell lies inside the grid");
    const float pitch = g.interal + g.eleSize;
    auto& slot = st_->grid.mMap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    // A cell made again replaces the old one: its elements go back to the pool first, so that none
    // is left on the board pointing at the freed cell.
    if (MapIndex* old = slot.get()) {
        PushEle(old->Up());
        PushEle(old->Ele());
    }
    slot = std::make_unique<MapIndex>(x, y, engine::Vector3{pitch * x, pitch * y, 0});
    return slot.get();
}

// The element that held the slot is destroyed, not pooled as in NewCell. The new one must
// therefore be a different object.
void CombCtrl::PlaceElement(MapIndex* cell, ElementItem* ele, bool upperSlot) {
    ele->ResetMapIndex(cell);
    auto& slot = upperSlot ? cell->ele_up_obs : cell->ele;
    if (ElementItem* old = slot.get()) engine::GameObject::Destroy(old->gameObject());
    slot = ele;
}

int CombCtrl::RandElementCode() {
    const auto& level = st_->grid.curLevelData;
    if (!level) return 0;
    // The qualifier is needed because the member of the same name hides the free function. Drawing
    // through engine::Random makes the choice follow the --seed option.
    return board::RandElementCode(level->target.randCodes, level->target.randCodesWeight,
                                  [](int total) { return engine::Random::Range(0, total); });
}

// Returns null for an unknown code, a row without a resource name or a missing sprite. These tests
// come before the pool is touched, so a failed clone takes no object out of it.
ElementItem* CombCtrl::CloneElement(int code, engine::Vector3 pos) {
    auto& g = st_->grid;
    if (!g.lvlDM) g.lvlDM = &LevelModel();
    const Row* row = g.lvlDM->GetEleByCode(code);
    if (!row || row->ResName.empty()) return nullptr;
    engine::SpriteRef sprite = engine::Services::Get<ElementArt>().EleSprite(row->ResName);
    if (!sprite) return nullptr;
    engine::GameObject* go = PoolGameObject::Instance().PullEleGo();
    auto* ele = go->GetComponent<ElementItem>();
    if (!ele) ele = go->AddComponent<ElementItem>();
    // An object may come back from a board that is gone: nothing of its last use carries over.
    ele->mi = nullptr;
    ele->hitSourceList.clear();
    if (ele->eleObj) ele->eleObj->SetName(row->ResName);
    if (ele->spr) {
        ele->spr->sortingOrder = -100;
        ele->spr->sprite = sprite;
    }
    // A tween left from the last use could move the object again, so it is killed before the new
    // position is set.
    engine::Tweens::Kill(go);
    go->SetPosition(pos);
    go->SetRotation(0);
    ele->eleInfo = row;
    ele->CheckSize();
    ele->SetLightState(false);
    ele->ShowEffLight(false);
    // Activated last, so the element never appears with the sprite or place of its last use.
    go->SetActive(true);
    return ele;
}

ElementItem* CombCtrl::CloneElement(const std::string& code, engine::Vector3 pos) {
    const auto value = ParseCode(code);
    if (!value) {
        spdlog::error("[board] element code \"{}\" is not a number", code);
        return nullptr;
    }
    return CloneElement(*value, pos);
}

void CombCtrl::PushEle(ElementItem* ele) {
    if (!ele) return;
    if (ele->mi) {
        // Each slot is compared first, because the cell may hold another element by now and that
        // one must stay. A null element is accepted, which NewCell relies on when a slot is empty.
        if (ele->mi->Ele() == ele) ele->mi->ele.reset();
        if (ele->mi->Up() == ele) ele->mi->ele_up_obs.reset();
    }
    PoolGameObject::Instance().PushEleGo(ele);
}

int CombCtrl::sizeX() const { return st_->grid.size_x; }
int CombCtrl::sizeY() const { return st_->grid.size_y; }

// Null covers a position off the board, a grid not built yet and a place where no cell has been
// made.
MapIndex* CombCtrl::GetCell(int x, int y) const {
    if (!CheckInArea(x, y)) return nullptr;
    const auto& map = st_->grid.mMap;
    // Before the layout is read the grid is empty; once built it spans the whole board.
    if (map.empty()) return nullptr;
    POPGROVE_CHECK(map.size() == static_cast<std::size_t>(st_->grid.size_x) &&
                       map[static_cast<std::size_t>(x)].size() == static_cast<std::size_t>(st_->grid.size_y),
                   "the grid spans the board's size");
    return map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
}

// A cell with the empty attribute counts as missing here, although GetCell still returns it.
bool CombCtrl::Exists(int x, int y) const {
    const MapIndex* cell = GetCell(x, y);
    return cell && !cell->HasEmpty_attr();
}

// Looks at the lower slot only; an element in the upper slot is not reported.
const Row* CombCtrl::Ele(int x, int y) const {
    const MapIndex* cell = GetCell(x, y);
    const ElementItem* e = cell ? cell->Ele() : nullptr;
    return e ? e->eleInfo : nullptr;
}

// The dictionary maps a column to its held rows. If column 3 holds rows 1 and 4, then (3, 4) is
// blocked and (3, 2) is not.
bool CombCtrl::Blocked(int x, int y) const {
    const auto& held = st_->fill.waitingRemoveVDic;
    auto it = held.find(x);
    if (it == held.end()) return false;
    for (const int row : it->second)
        if (row == y) return true;
    return false;
}

bool CombCtrl::IsPlaying() const { return st_->grid.isStartGame; }
void CombCtrl::Retire() { st_->grid.isStartGame = false; }

// Dropped objects that are gone or inactive don't count, so stale entries in the list cannot keep
// the board unsettled. The fill check, the waiting list and the special taps must all be finished
// too.
bool CombCtrl::IsSettled() const {
    bool dropping = false;
    for (const auto& d : st_->fill.dropObject)
        if (auto* go = d.get(); go && go->activeInHierarchy()) dropping = true;
    return !dropping && !st_->fill.isCheckFilling && st_->fill.waitFillList.empty() && st_->special.tapSpecialTimes == 0;
}

int CombCtrl::totalStep() const { return st_->goal.totalStep; }

int CombCtrl::Collected(int code) const {
    // Find gives a null pointer for a code with no entry, which reads as zero collected.
    const int* n = st_->goal.taskCodeNum.Find(code);
    return n ? *n : 0;
}

CombCtrl::ToolType CombCtrl::selectTool() const { return st_->special.selectTool; }
float CombCtrl::min_height() const { return st_->grid.min_height; }
float CombCtrl::max_height() const { return st_->grid.max_height; }
// The pointer can be empty before a level is loaded. Copy it to keep the data alive, since the
// reference follows the board's current level.
const std::shared_ptr<const config::LevelData>& CombCtrl::curLevelData() const { return st_->grid.curLevelData; }
double CombCtrl::levelStartTime() const { return st_->goal.startTime; }

} // namespace board
