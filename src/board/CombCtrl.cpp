// CombCtrl: start-up, the build sequence, element cloning, the camera fit and the grid queries.
#include "board/CombCtrl.h"

#include "board/CombState.h"
#include "board/ElementItem.h"
#include "board/LevelModel.h"
#include "board/link/BoardViews.h"
#include "board/link/ElementArt.h"
#include "board/link/LevelScreen.h"
#include "board/pool/PoolGameObject.h"
#include "board/rules/Setup.h"
#include "config/level/LvlDM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/util/Check.h"
#include "engine/util/Random.h"
#include "shell/asset/ResMgr.h"
#include "shell/overlay/LoadingView.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <optional>

namespace board {

namespace {

// Boards beyond this size are rejected at load: the frame's drawing order allows 19 rows.
constexpr int kMaxBoardSide = 19;

engine::Weak<CombCtrl>& LiveBoard() {
    static engine::Weak<CombCtrl> live;
    return live;
}

std::optional<int> ParseDecimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitPieces(std::string_view code) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = code.find('|', start);
        pieces.push_back(code.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return pieces;
}

} // namespace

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
CombCtrl::~CombCtrl() = default;

CombCtrl* CombCtrl::Live() { return LiveBoard().get(); }

void CombCtrl::Awake() {
    LiveBoard() = this;
    if (!st_->grid.mCamera) st_->grid.mCamera = engine::Camera::main();
    PoolGameObject::onNewElement = [](engine::GameObject* go) {
        if (!go->GetComponent<ElementItem>()) go->AddComponent<ElementItem>();
    };
}

void CombCtrl::OnDestroy() {
    if (LiveBoard().get() == this) LiveBoard().reset();
    config::LvlDM* model = st_->grid.lvlDM;
    if (model && model->onUIModelChanged) model->onUIModelChanged = nullptr;
}

void CombCtrl::Start() {
    AdaptiveCamera();
    engine::Services::Get<BoardViews>().OpenMainView();
    engine::Weak<CombCtrl> self(this);
    shell::ResMgr::Instance().OnResReady([self] {
        if (CombCtrl* c = self.get()) c->StartGame();
    });
}

void CombCtrl::AdaptiveCamera() {
    engine::Camera* camera = st_->grid.mCamera.get();
    if (!camera) return;
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    camera->orthographicSize = AdaptiveCameraSize(aspect);
}

void CombCtrl::StartGame() {
    auto& g = st_->grid;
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
    shell::ResMgr::Instance().LoadLevel(g.lvlDM->curLevel(), [self] {
        if (CombCtrl* c = self.get()) c->StartCoroutine(c->IEAsynInit());
    });
}

void CombCtrl::OnUIModelChanged(bool uiModel) {
    if (auto* mask = st_->frame.mSpriteMask.get()) mask->SetEnabled(!uiModel);
    if (!uiModel) CheckFill();
}

MapIndex* CombCtrl::NewCell(int x, int y) {
    const auto& g = st_->grid;
    POPGROVE_CHECK(CheckInArea(x, y) && g.mMap.size() == static_cast<std::size_t>(g.size_x),
                   "a new cell lies inside the grid");
    const float pitch = g.interal + g.eleSize;
    auto& slot = st_->grid.mMap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    slot = std::make_unique<MapIndex>(x, y, engine::Vector3{pitch * x, pitch * y, 0});
    return slot.get();
}

void CombCtrl::PlaceElement(MapIndex* cell, ElementItem* ele, bool upperSlot) {
    ele->ResetMapIndex(cell);
    auto& slot = upperSlot ? cell->ele_up_obs : cell->ele;
    if (ElementItem* old = slot.get()) engine::GameObject::Destroy(old->gameObject());
    slot = ele;
}

// One step a frame, so that a large board never stalls a frame. A layout the board cannot use
// leaves it empty and inert, with a log line.
engine::Sequence CombCtrl::IEAsynInit() {
    if (!BuildEmptyGrid()) co_return;
    co_await engine::WaitFrame();
    if (!PlaceLayoutCells()) co_return;
    co_await engine::WaitFrame();
    FillRandomBlocks();
    co_await engine::WaitFrame();
    BuildFrame();
    co_await engine::WaitFrame();
    MarkCollectionRows();
    co_await engine::WaitFrame();
    PlaceMaskAndCamera();
    co_await engine::WaitFrame();
    // A board must open with a move; one without gets shuffled (or re-coloured) before play.
    const bool hasMove = CheckSpecial();
    co_await engine::WaitFrame();
    if (!hasMove) {
        RefreshMap();
        co_await engine::WaitFrame();
    }
    OpenLevelScreen();
    co_await engine::WaitFrame();
    StartTutorial();
    st_->grid.isStartGame = true;
    co_await engine::WaitFrame();
}

// The level's layout, its goals and moves, and an empty grid of its size.
bool CombCtrl::BuildEmptyGrid() {
    auto& g = st_->grid;
    g.curLevelData = g.lvlDM->GetCurLvlData(shell::ResMgr::Instance().levels());
    if (!g.curLevelData) {
        spdlog::error("[board] no layout for level {}", g.lvlDM->curLevel());
        return false;
    }
    const config::LevelData& level = *g.curLevelData;
    if (level.sizeX <= 0 || level.sizeY <= 0 || level.sizeX > kMaxBoardSide || level.sizeY > kMaxBoardSide) {
        spdlog::error("[board] level {} has a board of {} x {}; the board stays empty", level.lvl, level.sizeX, level.sizeY);
        return false;
    }
    auto& goal = st_->goal;
    goal.totalStep = level.target.limitNum;
    goal.totalTargetNum = 0;
    for (const auto& [code, count] : level.target.taskCodeNum) goal.totalTargetNum += count;
    g.eleRoot = engine::GameObject::Create("MapRoot");
    g.size_x = level.sizeX;
    g.size_y = level.sizeY;
    g.mMap.clear();
    g.mMap.resize(static_cast<std::size_t>(g.size_x));
    for (auto& column : g.mMap) column.resize(static_cast<std::size_t>(g.size_y));
    return true;
}

// The cells the layout lists, each with its elements and cover ("12|15": pieces split by bars).
bool CombCtrl::PlaceLayoutCells() {
    const config::LevelData& level = *st_->grid.curLevelData;
    for (const auto& entry : level.data) {
        if (!CheckInArea(entry.x, entry.y)) {
            spdlog::warn("[board] level {}: cell ({}, {}) lies outside the board; ignored", level.lvl, entry.x, entry.y);
            continue;
        }
        MapIndex* cell = NewCell(entry.x, entry.y);
        cell->orginCode = entry.code;
        for (std::string_view piece : SplitPieces(entry.code)) {
            const auto code = ParseDecimal(piece);
            if (!code) {
                spdlog::error("[board] level {}: cell ({}, {}) has the code \"{}\", which is not a number; the board "
                              "stays inert",
                              level.lvl, entry.x, entry.y, piece);
                return false;
            }
            ElementItem* ele = CloneElement(*code, cell->pos());
            if (!ele) continue;
            PlaceElement(cell, ele, ele->Is(ElementType::qp));
        }
    }
    return true;
}

// Every cell the layout left open gets a random block; holes and cells it keeps empty stay so.
void CombCtrl::FillRandomBlocks() {
    for (int x = 0; x < st_->grid.size_x; ++x) {
        for (int y = 0; y < st_->grid.size_y; ++y) {
            MapIndex* cell = GetCell(x, y);
            if (cell && (cell->HasEmpty_attr() || cell->Ele() || cell->HasNullOnInit())) continue;
            if (!cell) cell = NewCell(x, y);
            if (ElementItem* ele = CloneElement(RandElementCode(), cell->pos())) {
                ele->ResetMapIndex(cell);
                cell->ele = ele;
            }
        }
    }
}

// A frame piece at every grid corner the board's outline passes.
void CombCtrl::BuildFrame() {
    for (int i = 0; i <= st_->grid.size_x; ++i)
        for (int j = 0; j <= st_->grid.size_y; ++j) CheckEdge(i, j);
}

// A drop item is collected when it lands in its column's lowest existing cell.
void CombCtrl::MarkCollectionRows() {
    for (int x = 0; x < st_->grid.size_x; ++x) {
        for (int y = 0; y < st_->grid.size_y; ++y) {
            MapIndex* cell = GetCell(x, y);
            if (cell && !cell->HasEmpty_attr()) {
                cell->IsMiniY = true;
                break;
            }
        }
    }
}

// The mask, the camera over the board's centre, and the heights the level screen lays out by.
void CombCtrl::PlaceMaskAndCamera() {
    auto& g = st_->grid;
    CreateMask();
    if (engine::Camera* camera = g.mCamera.get())
        camera->gameObject()->SetPosition({g.size_x * 0.5f - g.eleSize * 0.5f, g.offsetCameraY + g.size_y * 0.5f, -10});
    g.max_height = static_cast<float>(g.size_y);
    g.min_height = -0.5f * g.eleSize;
}

// The level screen over the built board, the small red packet on it, and the loading overlay gone.
void CombCtrl::OpenLevelScreen() {
    engine::Services::Get<LevelScreen>().Open();
    PlaceSmallRedpack();
    if (auto* loading = shell::LoadingView::instance()) loading->Hide();
}

// The tutorial a level starts with while the player has not seen it: the first tap on level 1, the
// home screen's guides on level 4 and on the garden's level, the group guides up to level 3.
void CombCtrl::StartTutorial() {
    auto& guide = st_->guide;
    const int level = st_->grid.lvlDM->curLevel();
    if (level == 1 && engine::Settings::GetInt("NewGuid_1", 0) == 0) {
        guide.newGuidStep = 1;
        if (MapIndex* cell = GetCell(3, 4)) OpenGuide(1, cell->pos());
    } else if (level == 4 && engine::Settings::GetInt("NewGuid_4", 0) == 0) {
        guide.newGuidStep = 4;
        engine::Services::Get<BoardViews>().MainViewShowGuid();
    } else if (level == DataConfig().gardeGuidLevel && engine::Settings::GetInt("NewGuid_8", 0) == 0) {
        guide.newGuidStep = 8;
        engine::Services::Get<BoardViews>().MainViewShowGuid();
    } else if (level <= 3) {
        CheckGuidComb();
    }
}

int CombCtrl::RandElementCode() {
    const auto& level = st_->grid.curLevelData;
    if (!level) return 0;
    return board::RandElementCode(level->target.randCodes, level->target.randCodesWeight,
                                  [](int total) { return engine::Random::Range(0, total); });
}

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
    engine::Tweens::Kill(go);
    go->SetPosition(pos);
    go->SetRotation(0);
    ele->eleInfo = row;
    ele->CheckSize();
    ele->SetLightState(false);
    ele->ShowEffLight(false);
    go->SetActive(true);
    return ele;
}

ElementItem* CombCtrl::CloneElement(const std::string& code, engine::Vector3 pos) {
    const auto value = ParseDecimal(code);
    if (!value) {
        spdlog::error("[board] element code \"{}\" is not a number", code);
        return nullptr;
    }
    return CloneElement(*value, pos);
}

void CombCtrl::PushEle(ElementItem* ele) {
    if (!ele) return;
    if (ele->mi) {
        if (ele->mi->Ele() == ele) ele->mi->ele.reset();
        if (ele->mi->Up() == ele) ele->mi->ele_up_obs.reset();
    }
    PoolGameObject::Instance().PushEleGo(ele);
}

int CombCtrl::sizeX() const { return st_->grid.size_x; }
int CombCtrl::sizeY() const { return st_->grid.size_y; }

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

bool CombCtrl::Exists(int x, int y) const {
    const MapIndex* cell = GetCell(x, y);
    return cell && !cell->HasEmpty_attr();
}

const Row* CombCtrl::Ele(int x, int y) const {
    const MapIndex* cell = GetCell(x, y);
    const ElementItem* e = cell ? cell->Ele() : nullptr;
    return e ? e->eleInfo : nullptr;
}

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

bool CombCtrl::IsSettled() const {
    bool dropping = false;
    for (const auto& d : st_->fill.dropObject)
        if (auto* go = d.get(); go && go->activeInHierarchy()) dropping = true;
    return !dropping && !st_->fill.isCheckFilling && st_->fill.waitFillList.empty() && st_->special.tapSpecialTimes == 0;
}

int CombCtrl::totalStep() const { return st_->goal.totalStep; }

int CombCtrl::Collected(int code) const {
    const int* n = st_->goal.taskCodeNum.Find(code);
    return n ? *n : 0;
}

CombCtrl::ToolType CombCtrl::selectTool() const { return st_->special.selectTool; }
float CombCtrl::min_height() const { return st_->grid.min_height; }
float CombCtrl::max_height() const { return st_->grid.max_height; }
const std::shared_ptr<const config::LevelData>& CombCtrl::curLevelData() const { return st_->grid.curLevelData; }

} // namespace board
