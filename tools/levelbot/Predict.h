// What one tap is expected to collect, read off a settled board with the board's own rules (groups,
// the special a big group makes, the sweeps of specials and combinations, neighbour damage, layers,
// covers, drop items over emptied cells). Falls and refills are not foreseen: the real board plays
// them out after the bot has chosen.
#pragma once

#include "levelbot/Snapshot.h"

namespace levelbot {

struct Outcome {
    double goals = 0;   // goal elements collected (layers and drop-item progress count in part)
    double future = 0;  // what the special this tap leaves would collect when fired next
    int cleared = 0;    // elements leaving the board
};

struct PredictOptions {
    // Specials hit by a sweep fire too, touching specials fire as their combination, and a big
    // group's special is valued; off, a tapped special fires alone and nothing chains.
    bool fullRules = true;
};

// `tap` must be a legal tap (see LegalTaps).
Outcome PredictTap(const Snapshot& board, Cell tap, PredictOptions options = {});

} // namespace levelbot
