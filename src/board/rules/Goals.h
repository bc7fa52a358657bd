// Goal counting of a level: each removed element whose code is a goal code counts once, up to that
// code's goal; the level's goals are all met when every goal code has reached its count. Pure: the
// controller raises the bus events and logs from the verdict it gets back.
#pragma once

#include "config/Dictionary_Ser.h"

namespace board {

using GoalMap = config::Dictionary_Ser<int, int>;  // goal code -> count

struct GoalCount {
    bool counted = false;      // the removal counted towards a goal
    bool codeReached = false;  // this removal made its code reach its goal
};

// Counts one removal of `code` into `collected` (no change once `complete`, for other codes, or
// past the goal).
GoalCount CountRemoval(const GoalMap& goals, GoalMap& collected, int code, bool complete);
// Every goal code has been collected up to its count (an empty goal map is met at once).
bool AllGoalsMet(const GoalMap& goals, const GoalMap& collected);
// Collected share of all goal elements, 0..1 (1 with no goals).
float GoalFraction(int completeTargetNum, int totalTargetNum);

} // namespace board
