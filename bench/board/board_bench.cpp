// Board benchmarks: the move scan on a full 9 × 9 board (rules only), one frame of board logic
// while a cascade falls on a 9 × 9 board, a whole tap-to-settled resolution in simulated frames
// (sim_s: simulated seconds per second), and a settled board's frame after 1 and after 100
// level loads in one session (flat when a frame costs what is active, not what was ever created).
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
#include <fstream>
#include <sstream>

namespace {

void BM_CheckSpecialRules9x9(benchmark::State& state) {
    board::test::TextBoard b({"rybgrybgr", "ybgrybgry", "bgrybgryb", "grybgrybg", "rrybbgyyr", "hybgvybgr",
                              "ybgrybgry", "rrrrrbbbb", "gggyyyrrr"});
    for (auto _ : state) benchmark::DoNotOptimize(board::ScanMoves(b, true, true));
}
BENCHMARK(BM_CheckSpecialRules9x9);

// The play scene on `level` (as level 30), started; null when it did not start.
board::CombCtrl* StartLevel(config::LevelData level) {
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
    level.lvl = 30;
    board::LevelModel().testLevelID = 30;
    shell::ResMgr::Instance().mLvlDataDic()[30] = std::make_shared<const config::LevelData>(std::move(level));
    if (board::CombCtrl* old = board::CombCtrl::Live()) old->Retire();
    if (board::PoolGameObject::Exists()) board::PoolGameObject::Instance().RecoveryAllEle();
    engine::World::Get().LoadScene("comb");
    for (int i = 0; i < 600; ++i) {
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        if (board::CombCtrl::Live() && board::CombCtrl::Live()->IsPlaying()) break;
    }
    return board::CombCtrl::Live();
}

// A 9 × 9 board of four colours in the play scene, started.
board::CombCtrl* StartBoard() {
    config::LevelData level;
    level.sizeX = 9;
    level.sizeY = 9;
    level.target.limitNum = 1000;
    level.target.randCodes = {1, 2, 3, 4};
    level.target.randCodesWeight = {1, 1, 1, 1};
    return StartLevel(std::move(level));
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
    // Simulated seconds per second of the timed part: how many times faster than real time.
    state.counters["sim_s"] =
        benchmark::Counter(static_cast<double>(frames) * engine::Engine::kHeadlessFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TapToSettled9x9)->Unit(benchmark::kMicrosecond);

// Packaged level 42 with its moves and goals raised out of reach, so that it plays on.
config::LevelData Level42() {
    std::ifstream in(std::string(POPGROVE_SOURCE) + "/assets/Levels/lv_local_41_60.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto block = config::ParseLevelDataArray(text.str(), error);
    if (!block || block->list.size() < 2) return {};
    config::LevelData level = block->list[1];
    level.target.limitNum = 100000;
    for (auto& [code, n] : level.target.taskCodeNum) n = 100000;
    return level;
}

bool Settle(board::CombCtrl* c) {
    for (int i = 0; i < 60 * 60; ++i) {
        if (board::BoardProbe(*c).FullySettled()) return true;
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
    }
    return false;
}

// One frame of a settled board after the session has loaded the level `range(0)` times, each load
// followed by a tap and its resolution (so the pools fill as in play).
void BM_SettledFrameAfterLoads(benchmark::State& state) {
    static int loads = 0;
    static const config::LevelData level = Level42();
    if (level.sizeX == 0) {
        state.SkipWithError("level 42 cannot be read");
        return;
    }
    board::CombCtrl* c = board::CombCtrl::Live();
    while (loads < state.range(0)) {
        c = StartLevel(level);
        ++loads;
        if (!c || !Settle(c) || !TapAGroup(*c) || !Settle(c)) {
            state.SkipWithError("the level did not start, settle or take a tap");
            return;
        }
    }
    if (!c || !Settle(c)) {
        state.SkipWithError("no settled board");
        return;
    }
    for (auto _ : state) engine::Engine::Step(engine::Engine::kHeadlessFrame);
    state.counters["loads"] = static_cast<double>(loads);
}
BENCHMARK(BM_SettledFrameAfterLoads)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
