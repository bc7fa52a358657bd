// The tool's plays: every (level, strategy, run) of a selection played by the level bot in worker
// processes, with a progress bar on a terminal, and the per-level figures drawn from them.
#pragma once

#include "levelbot/LevelFolder.h"
#include "levelbot/Workers.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tool {

struct PlaySet {
    std::vector<levelbot::NumberedLevel> levels;
    std::vector<levelbot::Strategy> strategies;
    int runs = 1;
    int firstRun = 0;  // run numbers firstRun .. firstRun + runs - 1 (each run has its own seed)
    std::uint64_t seed = 1;
};

struct LevelFigures {
    int runs = 0, wins = 0, bonus = 0, stuck = 0, rejected = 0;
    int movesMedian = -1, movesP90 = -1;  // of the won plays; -1 with none won
    std::vector<int> moves;               // moves used, per play
    std::vector<bool> won;                // per play
    double rate() const { return runs ? static_cast<double>(wins) / runs : 0; }
};

// The catalogue beside a level folder (../Pack/ExcelData/ElementInfo_General.csv) unless given.
std::filesystem::path CataloguePath(const std::string& folder, const std::string& given);

// Plays the set; figures[level index][strategy index]. Errors of the workers go to `errors`.
std::vector<std::vector<LevelFigures>> PlayLevels(const PlaySet& set, const std::filesystem::path& catalogue, int jobs,
                                                  std::vector<std::string>& errors);

int DefaultJobs();

} // namespace tool
