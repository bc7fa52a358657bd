/*
 * Checks a level folder against the element catalogue and, on request, has the strong bot try to
 * win a sample of its levels. LevelsCheck loads the catalogue first, because the static checks
 * need its rows, and goes on to play only if they find nothing. PlayCheck then plays in rounds,
 * carrying over the levels not yet won, and reports those left after the last round. Problems go
 * to standard error and the summary to standard output.
 */
#include "Commands.h"
#include "PlayRuns.h"

#include "config/level/LevelCheck.h"
#include "config/table/TableCsv.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

namespace tool {

namespace {

// The levels of each block the play check samples: its band bosses (every tenth level) and its
// tightest level (fewest moves per goal element), where an unwinnable limit would show first.
std::vector<levelbot::NumberedLevel> PlaySample(std::vector<levelbot::NumberedLevel> levels) {
    std::map<std::string, std::vector<levelbot::NumberedLevel*>> blocks;
    for (auto& l : levels) blocks[l.block].push_back(&l);
    // Picks are kept as numbers because the moves below empty the levels that the pointers lead
    // to. A band boss that is also the tightest is picked twice but enters the sample once.
    std::vector<int> picked;
    for (const auto& [name, members] : blocks) {
        const levelbot::NumberedLevel* tightest = nullptr;
        double tightestRatio = 0;
        for (const auto* l : members) {
            if (l->number % 10 == 0) picked.push_back(l->number);
            int goal = 0;
            for (const auto& [code, n] : l->data.target.taskCodeNum) goal += n;
            // 20 moves for 40 elements give 0.5, tighter than 25 moves for 30, about 0.83. The
            // floor of 1 avoids dividing by zero when a level has no goals, and on a tie the
            // earlier level stays.
            const double ratio = static_cast<double>(l->data.target.limitNum) / std::max(1, goal);
            if (!tightest || ratio < tightestRatio) tightest = l, tightestRatio = ratio;
        }
        if (tightest) picked.push_back(tightest->number);
    }
    std::vector<levelbot::NumberedLevel> sample;
    for (auto& l : levels)
        if (std::find(picked.begin(), picked.end(), l.number) != picked.end()) sample.push_back(std::move(l));
    return sample;
}

std::vector<std::string> PlayCheck(const CheckOptions& options, const std::filesystem::path& catalogue) {
    std::vector<std::string> problems;
    std::vector<levelbot::NumberedLevel> left = PlaySample(levelbot::LoadLevelFolder(options.folder, problems));
    const std::size_t sampled = left.size();
    // Round by round, one play of every level not yet won: most levels are done after the first.
    const int rounds = std::max(1, options.playRuns);
    int plays = 0;
    for (int round = 0; round < rounds && !left.empty(); ++round) {
        PlaySet set;
        set.strategies = {levelbot::Strategy::strong};
        set.runs = 1;
        // The round serves as the run number, so a level that was not won is retried with another
        // seed instead of repeating the same play.
        set.firstRun = round;
        set.levels = std::move(left);
        // A moved-from vector has no guaranteed content, so it is emptied before it collects the
        // levels for the next round.
        left.clear();
        const auto figures = PlayLevels(set, catalogue, options.jobs, problems);
        // Counts plays, not levels: 12 sampled levels with 3 unwon after the first round make 15
        // plays after the second.
        plays += static_cast<int>(set.levels.size());
        for (std::size_t l = 0; l < set.levels.size(); ++l)
            if (figures[l][0].wins == 0) left.push_back(std::move(set.levels[l]));
    }
    for (const auto& l : left)
        problems.push_back(fmt::format("{} level {}: the strong bot won none of {} plays in its {} moves", l.block, l.number, rounds,
                                       l.data.target.limitNum));
    std::cout << fmt::format("{}: {} sampled levels played {} times by the strong bot\n", options.folder, sampled, plays);
    return problems;
}

} // namespace

int LevelsCheck(const CheckOptions& options) {
    const std::filesystem::path catalogueFile = CataloguePath(options.folder, options.catalogue);
    std::vector<std::string> errors;
    auto model = config::LoadElementCatalogueFile(catalogueFile, errors);
    if (!model || model->GetAllElements().empty()) {
        for (const auto& e : errors) std::cerr << e << "\n";
        std::cerr << catalogueFile.string() << ": no element catalogue to check against\n";
        return 1;
    }
    // These pointers are borrowed from the model, which has to stay alive while the index is in
    // use.
    std::vector<const config::ElementInfo_General*> rows;
    for (const auto& r : model->GetAllElements()) rows.push_back(r.get());
    const config::CatalogueIndex catalogue(rows);

    auto problems = config::CheckCatalogue(catalogue);
    auto result = config::CheckLevelFolder(options.folder, catalogue);
    problems.insert(problems.end(), result.problems.begin(), result.problems.end());
    // Plays only blocks that read cleanly: a broken layout is reported above, not played.
    if (options.play && problems.empty()) {
        auto played = PlayCheck(options, catalogueFile);
        problems.insert(problems.end(), played.begin(), played.end());
    }
    for (const auto& p : problems) std::cerr << p << "\n";
    std::cout << fmt::format("{}: {} blocks, {} levels, {} catalogue rows: {}\n", options.folder, result.blocks, result.levels, rows.size(),
                             problems.empty() ? "no problems" : fmt::format("{} problem(s)", problems.size()));
    return problems.empty() ? 0 : 1;
}

} // namespace tool
