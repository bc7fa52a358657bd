/*
 * Steps the collected counts one removal at a time and compares them with the goals for the win
 * test.
 */
#include "board/rules/Goals.h"

namespace board {

GoalCount CountRemoval(const GoalMap& goals, GoalMap& collected, int code, bool complete) {
    if (complete) return {};
    const int* goal = goals.Find(code);
    if (!goal) return {};
    int& count = collected[code];
    // With a goal of 3 the third removal returns codeReached; a fourth stops here with the count
    // still 3, so reaching is reported once.
    if (count >= *goal) return {};
    ++count;
    return {true, count == *goal};
}

bool AllGoalsMet(const GoalMap& goals, const GoalMap& collected) {
    for (const auto& [code, goal] : goals) {
        const int* have = collected.Find(code);
        if (!have || *have < goal) return false;
    }
    return true;
}

float GoalFraction(int completeTargetNum, int totalTargetNum) {
    if (totalTargetNum <= 0) return 1.0f;
    return static_cast<float>(completeTargetNum) / static_cast<float>(totalTargetNum);
}

} // namespace board
