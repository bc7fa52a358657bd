// Player: plays a level on the real board — the client's CombCtrl in a headless engine world —
// at full speed (frames of exactly 1/60 s, no sleeping, no rendering), choosing every tap with a
// strategy. A run depends on its level, strategy and seed alone: the engine world is reset and the
// random state seeded before each one.
//
// The process is set up for it once (a settings store in memory with the tutorials seen, the
// element catalogue, the play scene); one Player per process at a time, on the main thread.
#pragma once

#include "levelbot/Strategy.h"

#include "config/level/LevelData.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace board {
class CombCtrl;
}

namespace levelbot {

struct RunResult {
    bool won = false;
    int movesUsed = 0;
    int movesLeft = 0;      // at the moment every goal was met (a win), else 0
    bool bonus = false;     // the leftover-move bonus started
    bool stuck = false;     // the board stopped offering moves, or a move never settled
    int rejectedTaps = 0;   // taps the board did not take as a move (none, for a sound strategy)
    std::int64_t frames = 0;
};

// Called before every tap with the settled board and the cell about to be tapped.
using TapObserver = std::function<void(const board::CombCtrl&, Cell)>;

class Player {
public:
    // `catalogue`: the element catalogue, CSV or binary table. Throws std::runtime_error when it
    // cannot be read.
    explicit Player(const std::filesystem::path& catalogue);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Plays `level` as level number `levelNumber` until it is won, lost or stuck.
    RunResult Play(const config::LevelData& level, int levelNumber, Strategy strategy, std::uint64_t seed,
                   const TapObserver& observe = {});

private:
    void OnBonus();
    bool bonus_ = false;
};

// The seed of run `run` of level `level` under the base seed (the same for every strategy, so
// strategies meet the same first boards).
std::uint64_t RunSeed(std::uint64_t base, int level, int run);

} // namespace levelbot
