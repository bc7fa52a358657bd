// Level blocks: which block holds a level, the block's key, and the choice of a packaged block to
// reuse beyond the authored range.
//
// Levels come in blocks of `lvl_Interal` (20) consecutive numbers keyed "lv_local_{start}_{end}".
// The reuse step is written against a random source and a text loader so that it runs the same in
// the game, in tools and in tests; it owns no state of its own.
#pragma once

#include "config/level/LevelData.h"

#include <functional>
#include <string>
#include <utility>

namespace config {

inline constexpr int lvl_Interal = 20;

// Uniform random integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;

// Completion of a text load: ok and the text (empty when not ok).
using TextCompletion = std::function<void(bool ok, std::string text)>;
// Loads the text stored under a block key (catalogue, then persistent copy; never the server).
using BlockTextLoader = std::function<void(const std::string& key, TextCompletion done)>;

// First and last level of the block holding `lv` (levels below 1 count into the first block).
std::pair<int, int> CalStartEnd(int lv, int blockSize = lvl_Interal);
std::string BlockKey(int start, int end);
std::string BlockKeyOfLevel(int lv, int blockSize = lvl_Interal);

// Block indices the reuse draws from: 2..10, i.e. lv_local_41_60 .. lv_local_201_220.
inline constexpr int reuseFirstIndex = 2;
inline constexpr int reuseLastIndex = 10;

struct ReusedBlock {
    bool found = false;
    std::string key;   // the block that was reused
    int start = 0;     // first level number the records now stand for
    LevelDataArray block;
};

// For `lv` beyond the first two blocks: draws candidate blocks without replacement until one loads
// and parses, then calls `done` with it (record i standing for start + i). Levels up to 40, or no
// candidate loading, give `done` with found = false. `done` is called exactly once.
void ChooseReusedBlock(int lv, RandomRange random, BlockTextLoader loader, std::function<void(ReusedBlock)> done,
                       int blockSize = lvl_Interal);

} // namespace config
