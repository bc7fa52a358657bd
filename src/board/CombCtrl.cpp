// CombCtrl: start-up, the build sequence, element cloning, the camera fit and the grid queries.
#include "board/CombCtrl.h"

#include "board/BoardLinks.h"
#include "board/ElementItem.h"
#include "board/LevelScreenLink.h"
#include "board/guide/NewGuidanceView.h"
#include "board/pool/PoolGameObject.h"
#include "board/rules/Setup.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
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

void CombCtrl::Awake() {
    instance = this;
    InstallLevelScreenLinks();  // once per process; the board opens its screens in Start
    if (!mCamera) mCamera = engine::Camera::main();
    PoolGameObject::onNewElement = [](engine::GameObject* go) {
        if (!go->GetComponent<ElementItem>()) go->AddComponent<ElementItem>();
    };
}

void CombCtrl::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (lvlDM && lvlDM->onUIModelChanged) lvlDM->onUIModelChanged = nullptr;
}

void CombCtrl::Start() {
    AdaptiveCamera();
    if (Links().openView) mainView = Links().openView("MainView");
    else LinkMissing("openView");
    engine::Weak<CombCtrl> self(this);
    shell::ResMgr::Instance().OnResReady([self] {
        if (CombCtrl* c = self.get()) c->StartGame();
    });
}

void CombCtrl::AdaptiveCamera() {
    engine::Camera* camera = mCamera.get();
    if (!camera) return;
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    camera->orthographicSize = AdaptiveCameraSize(aspect);
}

void CombCtrl::StartGame() {
    if (startRequested_) return;
    startRequested_ = true;
    lvlDM = &LevelModel();
    if (lvlDM->SceneModel != 0) {
        running_ = false;
        return;
    }
    engine::Weak<CombCtrl> self(this);
    lvlDM->onUIModelChanged = [self](bool ui) {
        if (CombCtrl* c = self.get()) c->OnUIModelChanged(ui);
    };
    shell::ResMgr::Instance().LoadLevel(lvlDM->curLevel(), [self] {
        if (CombCtrl* c = self.get()) c->StartCoroutine(c->IEAsynInit());
    });
}

void CombCtrl::OnUIModelChanged(bool uiModel) {
    if (auto* mask = mSpriteMask.get()) mask->SetEnabled(!uiModel);
    if (!uiModel) CheckFill();
}

MapIndex* CombCtrl::NewCell(int x, int y) {
    const float pitch = interal + eleSize;
    auto& slot = mMap[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    slot = std::make_unique<MapIndex>(x, y, engine::Vector3{pitch * x, pitch * y, 0});
    return slot.get();
}

void CombCtrl::PlaceElement(MapIndex* cell, ElementItem* ele, bool upperSlot) {
    ele->ResetMapIndex(cell);
    auto& slot = upperSlot ? cell->ele_up_obs : cell->ele;
    if (ElementItem* old = slot.get()) engine::GameObject::Destroy(old->gameObject());
    slot = ele;
}

engine::Sequence CombCtrl::IEAsynInit() {
    // 0: the level and the empty grid.
    curLevelData = lvlDM->GetCurLvlData(shell::ResMgr::Instance().levels());
    if (!curLevelData) {
        spdlog::error("[board] no layout for level {}", lvlDM->curLevel());
        co_return;
    }
    const config::LevelData& level = *curLevelData;
    if (level.sizeX <= 0 || level.sizeY <= 0 || level.sizeX > kMaxBoardSide || level.sizeY > kMaxBoardSide) {
        spdlog::error("[board] level {} has a board of {} x {}; the board stays empty", level.lvl, level.sizeX, level.sizeY);
        co_return;
    }
    totalStep = level.target.limitNum;
    totalTargetNum = 0;
    for (const auto& [code, count] : level.target.taskCodeNum) totalTargetNum += count;
    eleRoot = engine::GameObject::Create("MapRoot");
    size_x = level.sizeX;
    size_y = level.sizeY;
    mMap.clear();
    mMap.resize(static_cast<std::size_t>(size_x));
    for (auto& column : mMap) column.resize(static_cast<std::size_t>(size_y));
    co_await engine::WaitFrame();

    // 1: the cells the layout lists, with their elements and covers.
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
                              level.lvl, entry.x, entry.y, std::string(piece));
                co_return;
            }
            ElementItem* ele = CloneElement(*code, cell->pos());
            if (!ele) continue;
            PlaceElement(cell, ele, ele->Is(ElementType::qp));
        }
    }
    co_await engine::WaitFrame();

    // 2: every other cell gets a random block.
    for (int x = 0; x < size_x; ++x) {
        for (int y = 0; y < size_y; ++y) {
            MapIndex* cell = GetCell(x, y);
            if (cell && (cell->HasEmpty_attr() || cell->Ele() || cell->HasNullOnInit())) continue;
            if (!cell) cell = NewCell(x, y);
            if (ElementItem* ele = CloneElement(RandElementCode(), cell->pos())) {
                ele->ResetMapIndex(cell);
                cell->ele = ele;
            }
        }
    }
    co_await engine::WaitFrame();

    // 3: the frame.
    for (int i = 0; i <= size_x; ++i)
        for (int j = 0; j <= size_y; ++j) CheckEdge(i, j);
    co_await engine::WaitFrame();

    // 4: the collection row of the drop item.
    for (int x = 0; x < size_x; ++x) {
        for (int y = 0; y < size_y; ++y) {
            MapIndex* cell = GetCell(x, y);
            if (cell && !cell->HasEmpty_attr()) {
                cell->IsMiniY = true;
                break;
            }
        }
    }
    co_await engine::WaitFrame();

    // 5: the mask and the camera.
    CreateMask();
    if (engine::Camera* camera = mCamera.get())
        camera->gameObject()->SetPosition({size_x * 0.5f - eleSize * 0.5f, offsetCameraY + size_y * 0.5f, -10});
    max_height = static_cast<float>(size_y);
    min_height = -0.5f * eleSize;
    co_await engine::WaitFrame();

    // 6 and 7: a move must exist.
    const bool hasMove = CheckSpecial();
    co_await engine::WaitFrame();
    if (!hasMove) {
        RefreshMap();
        co_await engine::WaitFrame();
    }

    // 8: the level screen, the small red packet, the loading overlay.
    if (Links().openView) lvlView = Links().openView("LevelView");
    PlaceSmallRedpack();
    if (auto* loading = shell::LoadingView::instance()) loading->Hide();
    co_await engine::WaitFrame();

    // 9: the tutorial, then input.
    const int level_ = lvlDM->curLevel();
    if (level_ == 1 && engine::Settings::GetInt("NewGuid_1", 0) == 0) {
        newGuidStep = 1;
        if (MapIndex* cell = GetCell(3, 4)) OpenGuide(1, cell->pos());
    } else if (level_ == 4 && engine::Settings::GetInt("NewGuid_4", 0) == 0) {
        newGuidStep = 4;
        if (Links().mainViewShowGuid) Links().mainViewShowGuid();
        else LinkMissing("mainViewShowGuid");
    } else if (level_ == DataConfig().gardeGuidLevel && engine::Settings::GetInt("NewGuid_8", 0) == 0) {
        newGuidStep = 8;
        if (Links().mainViewShowGuid) Links().mainViewShowGuid();
        else LinkMissing("mainViewShowGuid");
    } else if (level_ <= 3) {
        CheckGuidComb();
    }
    isStartGame = true;
    co_await engine::WaitFrame();
}

int CombCtrl::RandElementCode() {
    if (!curLevelData) return 0;
    return board::RandElementCode(curLevelData->target.randCodes, curLevelData->target.randCodesWeight,
                                  [](int total) { return engine::Random::Range(0, total); });
}

ElementItem* CombCtrl::CloneElement(int code, engine::Vector3 pos) {
    if (!lvlDM) lvlDM = &LevelModel();
    const Row* row = lvlDM->GetEleByCode(code);
    if (!row || row->ResName.empty()) return nullptr;
    engine::SpriteRef sprite = shell::ResMgr::Instance().LoadEleSprite(row->ResName);
    if (!sprite && anySprite) sprite = engine::AssetCatalogue::Placeholder(row->ResName);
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

MapIndex* CombCtrl::GetCell(int x, int y) const {
    if (!CheckInArea(x, y) || static_cast<std::size_t>(x) >= mMap.size()) return nullptr;
    const auto& column = mMap[static_cast<std::size_t>(x)];
    if (static_cast<std::size_t>(y) >= column.size()) return nullptr;
    return column[static_cast<std::size_t>(y)].get();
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
    auto it = waitingRemoveVDic.find(x);
    if (it == waitingRemoveVDic.end()) return false;
    for (const int row : it->second)
        if (row == y) return true;
    return false;
}

bool CombCtrl::IsSettled() const {
    bool dropping = false;
    for (const auto& d : dropObject)
        if (auto* go = d.get(); go && go->activeInHierarchy()) dropping = true;
    return !dropping && !isCheckFilling && waitFillList.empty() && tapSpecialTimes == 0;
}

} // namespace board
