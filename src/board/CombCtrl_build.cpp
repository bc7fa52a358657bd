// CombCtrl: the build of a level's board, one step a frame — the grid, the layout's cells, random
// blocks, the frame, the collection rows, the mask and camera, a first move, the level screen and
// the tutorial.
#include "board/CombCtrl.h"
#include "board/CombState.h"
#include "board/ElementItem.h"
#include "board/LevelModel.h"
#include "board/link/BoardViews.h"
#include "board/link/LevelScreen.h"
#include "board/rules/Setup.h"
#include "config/level/LevelCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/util/Check.h"
#include "shell/asset/ResMgr.h"
#include "shell/model/LvlDM.h"
#include "shell/overlay/LoadingView.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <string_view>

namespace board {

namespace {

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

// One step a frame, so that a large board never stalls a frame. A layout the board cannot build
// is replaced by "lv_0" (BuildEmptyGrid).
engine::Sequence CombCtrl::IEAsynInit() {
    if (!BuildEmptyGrid()) co_return;
    co_await engine::WaitFrame();
    PlaceLayoutCells();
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
    st_->goal.startTime = engine::Time::time;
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
    // A layout the board cannot build plays "lv_0" instead, as a missing one does.
    if (const auto problems = config::CheckBuildable(*g.curLevelData, fmt::format("level {}", g.lvlDM->curLevel()));
        !problems.empty()) {
        spdlog::error("[board] {}; playing lv_0 instead", problems.front());
        g.curLevelData = shell::ResMgr::Instance().levels().Substitute(g.lvlDM->curLevel());
        POPGROVE_CHECK(config::CheckBuildable(*g.curLevelData, "lv_0").empty(), "the level substitute is one the board can build");
    }
    const config::LevelData& level = *g.curLevelData;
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
void CombCtrl::PlaceLayoutCells() {
    const config::LevelData& level = *st_->grid.curLevelData;
    for (const auto& entry : level.data) {
        if (!CheckInArea(entry.x, entry.y)) {
            spdlog::warn("[board] level {}: cell ({}, {}) lies outside the board; ignored", level.lvl, entry.x, entry.y);
            continue;
        }
        if (GetCell(entry.x, entry.y))
            spdlog::warn("[board] level {}: cell ({}, {}) is listed again; the last entry counts", level.lvl, entry.x, entry.y);
        MapIndex* cell = NewCell(entry.x, entry.y);
        cell->orginCode = entry.code;
        for (std::string_view piece : SplitPieces(entry.code)) {
            const auto code = ParseCode(piece);
            POPGROVE_CHECK(code, "a buildable layout has only decimal code pieces");
            ElementItem* ele = CloneElement(*code, cell->pos());
            if (!ele) continue;
            PlaceElement(cell, ele, ele->Is(ElementType::qp));
        }
    }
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
// The camera keeps the board clear of the level screen's bars: the outline fitted runs from the
// upper line `max_height` (above the frame's top) down past `min_height` (the cells' lower edge)
// by half a cell: the booster bar is centred between that edge and its anchor, so besides its own
// room it needs twice the frame's rim below the cells (a sixth of a cell), rounded up.
void CombCtrl::PlaceMaskAndCamera() {
    auto& g = st_->grid;
    CreateMask();
    g.max_height = static_cast<float>(g.size_y);
    g.min_height = -0.5f * g.eleSize;
    AdaptiveCamera(); // from the aspect's size: a camera kept from the last board starts afresh
    if (engine::Camera* camera = g.mCamera.get()) {
        const CameraFit fit =
            FitCamera(camera->orthographicSize, g.offsetCameraY + g.size_y * 0.5f, g.min_height - 0.5f * g.eleSize,
                      g.max_height, engine::Services::Get<LevelScreen>().BoardRoom());
        camera->orthographicSize = fit.orthographicSize;
        camera->gameObject()->SetPosition({g.size_x * 0.5f - g.eleSize * 0.5f, fit.y, -10});
    }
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

} // namespace board
