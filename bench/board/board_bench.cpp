// Board benchmarks: the move scan on a full 9 × 9 board (rules only), one frame of board logic
// while a cascade falls on a 9 × 9 board, and a whole tap-to-settled resolution in simulated frames.
// The scene benchmarks build the real play-scene objects (controller, pool, resources) headless.
#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/LevelModel.h"
#include "board/MapIndex.h"
#include "board/automation/BoardCommands.h"
#include "board/automation/BoardProbe.h"
#include "board/rules/Groups.h"
#include "board/rules/MoveScan.h"
#include "board/pool/PoolGameObject.h"
#include "board/TextBoard.h"
#include "config/table/TableCsv.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/util/Random.h"
#include "shell/asset/ResMgr.h"
#include "shell/model/DataModelBase.h"
#include "shell/model/LvlDM.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_CheckSpecialRules9x9(benchmark::State& state) {
    board::test::TextBoard b({"rybgrybgr", "ybgrybgry", "bgrybgryb", "grybgrybg", "rrybbgyyr", "hybgvybgr",
                              "ybgrybgry", "rrrrrbbbb", "gggyyyrrr"});
    for (auto _ : state) benchmark::DoNotOptimize(board::ScanMoves(b, true, true));
}
BENCHMARK(BM_CheckSpecialRules9x9);

// A 9 × 9 board of four colours in the play scene, started.
board::CombCtrl* StartBoard() {
    static bool once = false;
    if (!once) {
        once = true;
        const auto dir = std::filesystem::temp_directory_path() / "popgrove-bench-board";
        std::filesystem::create_directories(dir);
        engine::Settings::Open(dir / "settings.db");
        std::vector<std::string> errors;
        auto model = config::LoadElementCatalogueFile(std::string(POPGROVE_SOURCE) + "/assets/Pack/ExcelData/ElementInfo_General.csv", errors);
        auto& tables = shell::DataModelManager::Instance().localModelMgr();
        tables.SetElementInfo_GeneralModelInstance(std::move(model));
        board::LevelModel().Init(tables);
        engine::World::Get().RegisterScene("comb", [] {
            engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            board::CreateBoard();
        });
    }
    engine::Random::InitState(7);
    config::LevelData level;
    level.lvl = 30;
    level.sizeX = 9;
    level.sizeY = 9;
    level.target.limitNum = 1000;
    level.target.randCodes = {1, 2, 3, 4};
    level.target.randCodesWeight = {1, 1, 1, 1};
    board::LevelModel().testLevelID = 30;
    shell::ResMgr::Instance().mLvlDataDic()[30] = std::make_shared<const config::LevelData>(level);
    if (board::CombCtrl* old = board::CombCtrl::Live()) old->Retire();
    if (board::PoolGameObject::Exists()) board::PoolGameObject::Instance().RecoveryAllEle();
    engine::World::Get().LoadScene("comb");
    for (int i = 0; i < 600; ++i) {
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        if (board::CombCtrl::Live() && board::CombCtrl::Live()->IsPlaying()) break;
    }
    return board::CombCtrl::Live();
}

// Taps the first group of two or more in the lowest rows, so a cascade falls through most columns.
bool TapAGroup(board::CombCtrl& c) {
    for (int y = 0; y < c.sizeY(); ++y)
        for (int x = 0; x < c.sizeX(); ++x) {
            board::MapIndex* cell = c.GetCell(x, y);
            if (!cell) continue;
            const std::size_t group = board::GroupOf(c, {x, y}).size();
            if (group >= 2 && group < 5) {
                c.TapElement(cell->Ele());
                return true;
            }
        }
    return false;
}

void BM_FrameDuringCascade9x9(benchmark::State& state) {
    board::CombCtrl* c = StartBoard();
    if (!c) {
        state.SkipWithError("board did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (c->IsSettled()) {
            if (!TapAGroup(*c)) {
                c = StartBoard();
                if (!c || !TapAGroup(*c)) {
                    state.SkipWithError("no group to tap on a fresh board");
                    state.ResumeTiming();
                    break;
                }
            }
            for (int i = 0; i < 7; ++i) engine::Engine::Step(engine::Engine::kHeadlessFrame);  // past the 0.1 s fill delay
        }
        state.ResumeTiming();
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
    }
}
BENCHMARK(BM_FrameDuringCascade9x9)->Unit(benchmark::kMicrosecond);

void BM_TapToSettled9x9(benchmark::State& state) {
    board::CombCtrl* c = StartBoard();
    if (!c) {
        state.SkipWithError("board did not start");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (!TapAGroup(*c)) {
            state.PauseTiming();
            c = StartBoard();
            const bool tapped = c && TapAGroup(*c);
            state.ResumeTiming();
            if (!tapped) {
                state.SkipWithError("no group to tap on a fresh board");
                break;
            }
        }
        do {
            engine::Engine::Step(engine::Engine::kHeadlessFrame);
            ++frames;
        } while (!(c->IsSettled() && !board::BoardProbe(*c).isRefreshing()));
    }
    state.counters["frames_per_resolution"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TapToSettled9x9)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
