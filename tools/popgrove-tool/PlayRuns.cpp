/*
 * Expands a selection into jobs, has RunJobs play them in forked workers and folds the results
 * into figures per level and strategy. PlayLevels queues the jobs by level, strategy and run, and
 * the results come back parallel to that list, so one pass fills the counters and the per-play
 * vectors. The percentiles follow from the won plays. The callbacks share locals by reference, but
 * after the fork each worker fills its own copy of the player, while the bar is drawn in the
 * parent.
 */
#include "PlayRuns.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

namespace tool {

namespace {

// A bar on standard error while it is a terminal; nothing otherwise.
class ProgressBar {
public:
    ProgressBar() : tty_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}
    void Show(std::size_t done, std::size_t total) {
        if (!tty_ || total == 0) return;
        constexpr int kWidth = 30;
        // Whole cells only: 7 of 20 plays fill 30 * 7 / 20 = 10 of them, and the bar is full only
        // when every play is done.
        const int filled = static_cast<int>(kWidth * done / total);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        std::fprintf(stderr, "\r[%s%s] %zu/%zu plays %.0f s", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), done, total, seconds);
        std::fflush(stderr);
    }
    // Erases the bar's line when PlayLevels returns, so the report or errors printed next start on
    // an empty line.
    ~ProgressBar() {
        if (tty_) std::fprintf(stderr, "\r\033[K");
    }

private:
    bool tty_;
    std::chrono::steady_clock::time_point start_;
};

// Takes the value at the nearest rank, so the result is a count that really occurred. For 7
// values, 0.5 gives ceil(3.5) = 4, the fourth smallest, and 0.9 gives ceil(6.3) = 7, the largest.
// The vector is taken by value because it gets sorted.
int Percentile(std::vector<int> v, double p) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

} // namespace

// The library may report 0 when the core count is unknown, hence the floor of 1.
int DefaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

std::filesystem::path CataloguePath(const std::string& folder, const std::string& given) {
    if (!given.empty()) return given;
    return std::filesystem::path(folder).parent_path() / "Pack" / "ExcelData" / "ElementInfo_General.csv";
}

std::vector<std::vector<LevelFigures>> PlayLevels(const PlaySet& set, const std::filesystem::path& catalogue, int jobs,
                                                  std::vector<std::string>& errors) {
    std::vector<levelbot::Job> list;
    for (std::size_t l = 0; l < set.levels.size(); ++l)
        for (const levelbot::Strategy s : set.strategies)
            for (int r = 0; r < set.runs; ++r) list.push_back({static_cast<int>(l), set.firstRun + r, s});

    // Stays null in the calling process: setUp runs after the fork, so each worker builds its own.
    std::unique_ptr<levelbot::Player> player;
    ProgressBar bar;
    levelbot::WorkerOptions options;
    options.workers = jobs > 0 ? jobs : DefaultJobs();
    options.setUp = [&player, &catalogue] {
        // The board's own log lines (scene loads, goals met) would drown the report.
        spdlog::set_level(spdlog::level::warn);
        player = std::make_unique<levelbot::Player>(catalogue);
    };
    options.play = [&player, &set](const levelbot::Job& job) {
        const auto& level = set.levels[static_cast<std::size_t>(job.levelIndex)];
        // The seed depends on the level and run but not on the strategy or worker, so strategies
        // meet under equal seeds whatever the number of jobs.
        return player->Play(level.data, level.number, job.strategy, levelbot::RunSeed(set.seed, level.number, job.run));
    };
    options.progress = [&bar](std::size_t done, std::size_t total) { bar.Show(done, total); };
    const levelbot::WorkerResults results = levelbot::RunJobs(list, options);
    errors.insert(errors.end(), results.errors.begin(), results.errors.end());

    std::vector<std::vector<LevelFigures>> figures(set.levels.size(), std::vector<LevelFigures>(set.strategies.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& job = list[i];
        const auto s = static_cast<std::size_t>(std::find(set.strategies.begin(), set.strategies.end(), job.strategy) -
                                                set.strategies.begin());
        LevelFigures& f = figures[static_cast<std::size_t>(job.levelIndex)][s];
        const levelbot::RunResult& r = results.results[i];
        ++f.runs;
        f.wins += r.won;
        f.bonus += r.bonus;
        f.stuck += r.stuck;
        f.rejected += r.rejectedTaps;
        f.moves.push_back(r.movesUsed);
        f.won.push_back(r.won);
    }
    for (auto& level : figures)
        for (auto& f : level) {
            std::vector<int> wonMoves;
            for (std::size_t i = 0; i < f.moves.size(); ++i)
                if (f.won[i]) wonMoves.push_back(f.moves[i]);
            f.movesMedian = Percentile(wonMoves, 0.5);
            f.movesP90 = Percentile(wonMoves, 0.9);
        }
    return figures;
}

} // namespace tool
