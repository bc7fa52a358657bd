// Level bot throughput on one core: whole plays of packaged levels (load, every move to settled,
// the end) with the greedy bot, and one strong-bot decision on a settled board. Levels per second
// is the counter that sizes `popgrove-tool levels play`: the tool runs one such loop per core.
#include "levelbot/LevelFolder.h"
#include "levelbot/Player.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace {

const std::string kSource = POPGROVE_SOURCE;

levelbot::Player& SharedPlayer() {
    static std::unique_ptr<levelbot::Player> player = [] {
        spdlog::set_level(spdlog::level::warn);
        return std::make_unique<levelbot::Player>(kSource + "/assets/Pack/ExcelData/ElementInfo_General.csv");
    }();
    return *player;
}

const std::vector<levelbot::NumberedLevel>& PackagedLevels() {
    static const std::vector<levelbot::NumberedLevel> levels = [] {
        std::vector<std::string> errors;
        return levelbot::LoadLevelFolder(kSource + "/assets/Levels", errors);
    }();
    return levels;
}

// Plays levels [from, to] in turn, one play per iteration.
void BM_GreedyPlays(benchmark::State& state) {
    levelbot::Player& player = SharedPlayer();
    std::vector<const levelbot::NumberedLevel*> levels;
    for (const auto& l : PackagedLevels())
        if (l.number >= state.range(0) && l.number <= state.range(1)) levels.push_back(&l);
    if (levels.empty()) {
        state.SkipWithError("no packaged levels");
        return;
    }
    std::size_t i = 0;
    std::int64_t frames = 0, moves = 0;
    for (auto _ : state) {
        const auto* l = levels[i % levels.size()];
        const auto r = player.Play(l->data, l->number, levelbot::Strategy::greedy, levelbot::RunSeed(1, l->number, static_cast<int>(i)));
        frames += r.frames;
        moves += r.movesUsed;
        ++i;
    }
    state.counters["levels_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["moves_per_level"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GreedyPlays)->Args({1, 30})->Args({100, 130})->Args({190, 220})->Unit(benchmark::kMillisecond);

void BM_StrongPlays(benchmark::State& state) {
    levelbot::Player& player = SharedPlayer();
    const auto& levels = PackagedLevels();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& l = levels[(i * 7) % levels.size()];
        benchmark::DoNotOptimize(player.Play(l.data, l.number, levelbot::Strategy::strong, levelbot::RunSeed(1, l.number, 0)));
        ++i;
    }
    state.counters["levels_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StrongPlays)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
