/*
 * Maps a level number to its block and picks a stored block to stand in for a level beyond the
 * authored ones. ChooseReusedBlock checks the range and fills a ReuseRun; tryNext then draws a
 * candidate, loads and parses it, and calls itself again on failure until a block is found or none
 * is left. The completion captures the run's shared_ptr, so the state lives on with a loader that
 * answers later.
 */
#include "config/level/LevelBlocks.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace config {

std::pair<int, int> CalStartEnd(int lv, int blockSize) {
    if (blockSize < 1) blockSize = 1;
    // Level numbers come from the player record and the server: keep the arithmetic in range.
    lv = std::clamp(lv, 1, std::numeric_limits<int>::max() - blockSize);
    // lv 20 gives k = 0 and levels 1 to 20, lv 21 gives k = 1 and levels 21 to 40; the clamp above
    // leaves room for adding blockSize.
    const int k = (lv - 1) / blockSize;
    return {k * blockSize + 1, (k + 1) * blockSize};
}

std::string BlockKey(int start, int end) { return fmt::format("lv_local_{}_{}", start, end); }

std::string BlockKeyOfLevel(int lv, int blockSize) {
    auto [start, end] = CalStartEnd(lv, blockSize);
    return BlockKey(start, end);
}

namespace {

struct ReuseRun {
    RandomRange random;
    BlockTextLoader loader;
    std::function<void(ReusedBlock)> done;
    std::vector<int> candidates;
    int start = 0;
    int blockSize = lvl_Interal;
};

void tryNext(const std::shared_ptr<ReuseRun>& run) {
    if (run->candidates.empty()) {
        run->done(ReusedBlock{});
        return;
    }
    const int n = static_cast<int>(run->candidates.size());
    int pick = run->random ? run->random(0, n) : 0;
    if (pick < 0 || pick >= n) pick = 0;
    const int index = run->candidates[static_cast<std::size_t>(pick)];
    // Removed before the load, so a block that fails is not drawn again and at most nine loads are
    // tried.
    run->candidates.erase(run->candidates.begin() + pick);
    const std::string key = BlockKey(index * run->blockSize + 1, (index + 1) * run->blockSize);
    // The loader must call its completion once; a second call would run done or another draw
    // again.
    run->loader(key, [run, key](bool ok, std::string text) {
        if (ok) {
            std::string error;
            if (auto block = ParseLevelDataArray(text, error)) {
                run->done(ReusedBlock{true, key, run->start, std::move(*block)});
                return;
            }
            spdlog::error("level block {} cannot be read: {}", key, error);
        }
        tryNext(run);
    });
}

} // namespace

void ChooseReusedBlock(int lv, RandomRange random, BlockTextLoader loader, std::function<void(ReusedBlock)> done,
                       int blockSize) {
    const auto [start, end] = CalStartEnd(lv, blockSize);
    (void)end;
    // With blocks of 20, start 21 gives 1 and is refused, while start 41 gives 21 and goes on.
    if (start - blockSize <= blockSize || !loader) {
        done(ReusedBlock{});
        return;
    }
    auto run = std::make_shared<ReuseRun>();
    run->random = std::move(random);
    run->loader = std::move(loader);
    run->done = std::move(done);
    run->start = start;
    run->blockSize = blockSize;
    for (int i = reuseFirstIndex; i <= reuseLastIndex; ++i) run->candidates.push_back(i);
    tryNext(run);
}

} // namespace config
