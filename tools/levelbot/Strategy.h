// The bot's strategies. Both choose only among the taps the board accepts on a settled board.
//   greedy  the tap that collects the most goal elements at once, counting only what the group or
//           the tapped special itself removes, as a casual player reads the board; with nothing to
//           collect, the biggest group. Ties are broken at random.
//   strong  looks one move ahead: every tap is played out on the settled board with the full rules
//           (chains, combinations, where a big group's special appears and what it would collect
//           next), and the best total wins.
#pragma once

#include "levelbot/Snapshot.h"

#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace levelbot {

enum class Strategy { greedy, strong };

const char* StrategyName(Strategy s);
std::optional<Strategy> ParseStrategy(std::string_view name);

// Every cell a tap on which the board takes as a move now: each block of a group of two or more and
// each special, on a cell that is not moving.
std::vector<Cell> LegalTaps(const Snapshot& board);

// The strategy's tap; nullopt when the board offers none.
std::optional<Cell> ChooseTap(const Snapshot& board, Strategy strategy, std::mt19937_64& rng);

} // namespace levelbot
