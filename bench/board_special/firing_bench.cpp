// Benchmarks of the specials and the level end, in the real play-scene objects run headless: the
// ball + ball combination on a 9 × 9 board from the tap until the board has settled, and the
// leftover-move bonus of 10 moves from the winning tap until the result is requested. Each reports
// how many simulated seconds run per real millisecond (sim_s_per_real_ms).
#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/LevelModel.h"
#include "board/MapIndex.h"
#include "board/automation/BoardCommands.h"
#include "board/automation/BoardProbe.h"
#include "board/pool/PoolGameObject.h"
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

#include <chrono>
#include <filesystem>

namespace {

constexpr double kFrame = engine::Engine::kHeadlessFrame;
// Upper bound on one run: 7200 frames, or 120 simulated seconds at 60 frames per second. It turns
// a board that never finishes into an error instead of an endless loop.
constexpr int kMaxFrames = 60 * 120;

// Process-wide setup shared by both benchmarks: settings store, element table, level model and the
// "comb" scene that StartBoard loads. The static flag makes later calls return at once, so the
// scene is registered a single time.
void Once() {
    static bool done = false;
    if (done) return;
    done = true;
    const auto dir = std::filesystem::temp_directory_path() / "popgrove-bench-board-special";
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

// A started 9 × 9 board of the level; null when it did not start.
board::CombCtrl* StartBoard(config::LevelData level) {
    Once();
    // The same seed before each start makes the iterations play the same random sequence, so their
    // times can be compared.
    engine::Random::InitState(11);
    // The level's own number, testLevelID and the dictionary key below must agree on 30; that is
    // how the scene comes to play this level instead of a packaged one.
    level.lvl = 30;
    board::LevelModel().testLevelID = 30;
    // A previous run may have reached the level end, as the leftover-move benchmark does on
    // purpose, so the flag is cleared before the next board starts.
    board::LevelModel().isGameEnding = false;
    // `level` is a by-value parameter, so moving from it leaves the caller's copy intact for the
    // next iteration.
    shell::ResMgr::Instance().mLvlDataDic()[30] = std::make_shared<const config::LevelData>(std::move(level));
    // The old board is retired and its elements go back to the pool before the new scene loads;
    // the pool outlives a single board.
    if (board::CombCtrl* old = board::CombCtrl::Live()) old->Retire();
    if (board::PoolGameObject::Exists()) board::PoolGameObject::Instance().RecoveryAllEle();
    engine::World::Get().LoadScene("comb");
    // Allows up to 600 frames, 10 simulated seconds, for the board to reach play; running out
    // gives the null that callers must check.
    for (int i = 0; i < 600; ++i) {
        engine::Engine::Step(kFrame);
        if (board::CombCtrl* c = board::CombCtrl::Live(); c && c->IsPlaying()) return c;
    }
    return nullptr;
}

config::LevelData Level9x9(int moves, std::vector<int> randCodes) {
    config::LevelData level;
    level.sizeX = 9;
    level.sizeY = 9;
    level.target.limitNum = moves;
    level.target.randCodes = std::move(randCodes);
    // One equal weight per code, so the two lists keep the same length: {2, 3, 4} gets {1, 1, 1}.
    level.target.randCodesWeight.assign(level.target.randCodes.size(), 1);
    return level;
}

// Runs frames until `done`; returns the simulated seconds, or -1 when it never happened.
template <class Done>
double RunUntil(const Done& done) {
    // Steps before it tests, so a condition that already holds right after the tap cannot end the
    // run at zero frames. Counting from 1 makes the result the time simulated: done after the 90th
    // frame gives 1.5 s.
    for (int i = 1; i <= kMaxFrames; ++i) {
        engine::Engine::Step(kFrame);
        if (done()) return i * kFrame;
    }
    return -1;
}

// Takes totals over the iterations. Two runs of 3 simulated seconds taking 60 ms together give 6 /
// 60 = 0.1 for the ratio, while kAvgIterations divides sim_s back to 3 per run.
void Report(benchmark::State& state, double simSeconds, double realMs) {
    state.counters["sim_s_per_real_ms"] = realMs > 0 ? simSeconds / realMs : 0;
    state.counters["sim_s"] = benchmark::Counter(simSeconds, benchmark::Counter::kAvgIterations);
}

void BM_BallBallToSettled9x9(benchmark::State& state) {
    config::LevelData level = Level9x9(1000, {1, 2, 3, 4});
    // The two specials sit side by side, at (4, 4) and (5, 4), so that tapping the first sets off
    // the combination with its neighbour.
    level.data.push_back({4, 4, "21"});
    level.data.push_back({5, 4, "22"});
    double sim = 0, realMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board::CombCtrl* c = StartBoard(level);
        state.ResumeTiming();
        if (!c) {
            state.SkipWithError("board did not start");
            break;
        }
        // A separate clock is kept because Report needs the real time as a number, which the
        // library's own timer does not hand to the loop. It starts after the board is up, so
        // set-up is excluded from both.
        const auto t0 = std::chrono::steady_clock::now();
        c->TapElement(c->GetCell(4, 4)->Ele());
        // Settled alone is not enough: a board that is still refreshing has more work to do.
        const double s = RunUntil([c] { return c->IsSettled() && !board::BoardProbe(*c).isRefreshing(); });
        realMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (s < 0) {
            state.SkipWithError("the board never settled");
            break;
        }
        sim += s;
    }
    Report(state, sim, realMs);
}
BENCHMARK(BM_BallBallToSettled9x9)->Unit(benchmark::kMillisecond);

void BM_LeftoverMoves10(benchmark::State& state) {
    // The only two reds make the goal; the winning tap leaves 10 moves.
    config::LevelData level = Level9x9(11, {2, 3, 4});
    // Code 1 is missing from the random codes {2, 3, 4}, so these two adjacent cells hold the only
    // ones. The goal below asks for two of code 1, and a single tap on the pair meets it, using 1
    // of the 11 moves.
    level.data.push_back({0, 0, "1"});
    level.data.push_back({1, 0, "1"});
    level.target.taskCodeNum.Set(1, 2);
    double sim = 0, realMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board::CombCtrl* c = StartBoard(level);
        state.ResumeTiming();
        if (!c) {
            state.SkipWithError("board did not start");
            break;
        }
        const auto t0 = std::chrono::steady_clock::now();
        c->TapElement(c->GetCell(0, 0)->Ele());
        const double s = RunUntil([c] { return board::BoardProbe(*c).openGameEndView(); });
        realMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // The result must have been requested with no moves left; a remaining count means the
        // bonus was not played out in full, and the time would not stand for 10 moves.
        if (s < 0 || c->totalStep() != 0) {
            state.SkipWithError("the leftover moves did not end the level");
            break;
        }
        sim += s;
    }
    Report(state, sim, realMs);
}
BENCHMARK(BM_LeftoverMoves10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
