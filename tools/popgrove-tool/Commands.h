// The commands of popgrove-tool; each returns the process exit status (0 ok, 1 problems found).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tool {

int TableBuild(const std::string& csvPath, const std::string& outPath);
int TableDump(const std::string& binaryPath, const std::string& kind);

struct CheckOptions {
    std::string folder, catalogue;
    // Also play a sample of every block with the strong bot; a sampled level it cannot win fails.
    bool play = false;
    int playRuns = 8;  // plays before a level fails; a level passes at its first win
    int jobs = 0;  // 0: one per core
};
int LevelsCheck(const CheckOptions& options);

struct PlayOptions {
    std::string folder, catalogue;
    int from = 1, to = 1 << 30;  // level numbers, inclusive
    int runs = 20;
    std::vector<std::string> strategies;  // empty: greedy and strong
    int jobs = 0;                         // 0: one per core
    std::uint64_t seed = 1;
    bool json = false;
};
int LevelsPlay(const PlayOptions& options);

// "A-B" or "A" -> the inclusive range; false on anything else.
bool ParseLevelRange(const std::string& text, int& from, int& to);

} // namespace tool
