// levels play: the win rate, moves used and leftover-move bonus of every level, by strategy.
#include "Commands.h"
#include "PlayRuns.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <map>
#include <regex>

namespace tool {

namespace {

// A negative count means that no play was won, so there is no figure to show.
std::string Moves(int n) { return n < 0 ? "-" : std::to_string(n); }

// Expects figures to be indexed like the set, by level and then by strategy. Prints one row for
// each pair, then averages the same win rates by band.
void PrintText(const PlaySet& set, const std::vector<std::vector<LevelFigures>>& figures) {
    std::cout << fmt::format("{:>5} {:>5}  {:<8} {:>9} {:>5}  {:>8} {:>4}  {:>5}\n", "level", "moves", "strategy", "won", "rate",
                             "used p50", "p90", "bonus");
    for (std::size_t l = 0; l < set.levels.size(); ++l)
        for (std::size_t s = 0; s < set.strategies.size(); ++s) {
            const LevelFigures& f = figures[l][s];
            // Stays empty unless something unusual happened, so ordinary rows end at the bonus
            // column.
            std::string note;
            if (f.stuck) note += fmt::format("  {} stuck", f.stuck);
            if (f.rejected) note += fmt::format("  {} taps refused", f.rejected);
            std::cout << fmt::format("{:>5} {:>5}  {:<8} {:>9} {:>4.0f}%  {:>8} {:>4}  {:>4.0f}%{}\n", set.levels[l].number,
                                     set.levels[l].data.target.limitNum, levelbot::StrategyName(set.strategies[s]),
                                     fmt::format("{}/{}", f.wins, f.runs), 100 * f.rate(), Moves(f.movesMedian),
                                     Moves(f.movesP90), f.runs ? 100.0 * f.bonus / f.runs : 0.0, note);
        }
    // The ramp at a glance: the mean win rate of each band of ten levels.
    std::map<int, std::vector<double>> bands;
    // One integer key holds both band and strategy, so the map sorts by band first and then by
    // strategy. With two strategies, level 11 under the second has key (11 - 1) / 10 * 2 + 1 = 3.
    // The loop below unpacks it as 3 / 2 = band 1, printed as 11-20, and 3 % 2 = strategy 1.
    for (std::size_t l = 0; l < set.levels.size(); ++l)
        for (std::size_t s = 0; s < set.strategies.size(); ++s)
            bands[(set.levels[l].number - 1) / 10 * static_cast<int>(set.strategies.size()) + static_cast<int>(s)].push_back(
                figures[l][s].rate());
    std::cout << "\nmean win rate by band of ten levels\n";
    for (const auto& [key, rates] : bands) {
        const int band = key / static_cast<int>(set.strategies.size());
        const auto s = static_cast<std::size_t>(key % static_cast<int>(set.strategies.size()));
        // Each level weighs the same in the mean, and a band exists only once a rate was added, so
        // the division below never meets an empty list.
        double sum = 0;
        for (double r : rates) sum += r;
        std::cout << fmt::format("{:>3}-{:<3}  {:<8} {:>4.0f}%\n", band * 10 + 1, band * 10 + 10, levelbot::StrategyName(set.strategies[s]),
                                 100 * sum / static_cast<double>(rates.size()));
    }
}

void PrintJson(const PlaySet& set, const std::vector<std::vector<LevelFigures>>& figures) {
    nlohmann::ordered_json out;
    out["runs"] = set.runs;
    out["seed"] = set.seed;
    // This reference points into the ordered object, which keeps its members in a vector. Adding
    // another key to it while the reference is in use could leave the reference dangling, so runs
    // and seed go in first.
    auto& levels = out["levels"] = nlohmann::ordered_json::array();
    for (std::size_t l = 0; l < set.levels.size(); ++l) {
        nlohmann::ordered_json level;
        level["level"] = set.levels[l].number;
        level["block"] = set.levels[l].block;
        level["limit"] = set.levels[l].data.target.limitNum;
        for (std::size_t s = 0; s < set.strategies.size(); ++s) {
            const LevelFigures& f = figures[l][s];
            nlohmann::ordered_json j;
            j["runs"] = f.runs;
            j["wins"] = f.wins;
            j["winRate"] = f.rate();
            // The -1 that marks a level without a win becomes null, so a reader of the JSON cannot
            // average it in as a number of moves.
            j["movesMedian"] = f.movesMedian < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(f.movesMedian);
            j["movesP90"] = f.movesP90 < 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(f.movesP90);
            j["bonus"] = f.bonus;
            j["stuck"] = f.stuck;
            j["refusedTaps"] = f.rejected;
            // The two arrays are parallel and in run order: entry i of both describes the same
            // play.
            j["moves"] = f.moves;
            j["won"] = f.won;
            level[levelbot::StrategyName(set.strategies[s])] = std::move(j);
        }
        levels.push_back(std::move(level));
    }
    std::cout << out.dump() << "\n";
}

} // namespace

// "7" gives 7 to 7 and "3-12" gives 3 to 12, while "0-5" and "12-3" are refused. The limit of six
// digits keeps std::stoi within the range of int. The outputs may already be overwritten when the
// result is false, so use them only on true.
bool ParseLevelRange(const std::string& text, int& from, int& to) {
    static const std::regex kRange(R"((\d{1,6})(?:-(\d{1,6}))?)");
    std::smatch m;
    if (!std::regex_match(text, m, kRange)) return false;
    from = std::stoi(m[1].str());
    to = m[2].matched ? std::stoi(m[2].str()) : from;
    return from >= 1 && from <= to;
}

// An unknown strategy name ends the command with status 2 before any level is loaded. An empty
// selection or an error from the workers gives 1.
int LevelsPlay(const PlayOptions& options) {
    PlaySet set;
    set.runs = options.runs;
    set.seed = options.seed;
    for (const auto& name : options.strategies.empty() ? std::vector<std::string>{"greedy", "strong"} : options.strategies) {
        const auto s = levelbot::ParseStrategy(name);
        if (!s) {
            std::cerr << fmt::format("unknown strategy \"{}\" (greedy or strong)\n", name);
            return 2;
        }
        set.strategies.push_back(*s);
    }
    std::vector<std::string> errors;
    for (auto& level : levelbot::LoadLevelFolder(options.folder, errors))
        if (level.number >= options.from && level.number <= options.to) set.levels.push_back(std::move(level));
    for (const auto& e : errors) std::cerr << e << "\n";
    if (set.levels.empty()) {
        std::cerr << fmt::format("{}: no level to play\n", options.folder);
        return 1;
    }
    // Loading errors have been printed by now. Emptying the list keeps them from being printed
    // twice and leaves the exit status to the plays alone.
    errors.clear();
    const auto figures = PlayLevels(set, CataloguePath(options.folder, options.catalogue), options.jobs, errors);
    for (const auto& e : errors) std::cerr << e << "\n";
    if (options.json) PrintJson(set, figures);
    else PrintText(set, figures);
    return errors.empty() ? 0 : 1;
}

} // namespace tool
