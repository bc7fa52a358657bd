// The level screens' own rules: stars by the collected fraction, and when a closed result shows the
// full-screen advert.
#include "shell/level/GameEndView.h"
#include "shell/level/LevelView.h"

#include <gtest/gtest.h>

TEST(LevelRules, StarsByCollectedFraction) {
    const struct {
        float fraction;
        int stars;
    } cases[] = {{0.0f, 0}, {0.19f, 0}, {0.2f, 1}, {0.44f, 1}, {0.45f, 2}, {0.69f, 2}, {0.7f, 3}, {1.0f, 3}};
    for (const auto& c : cases) EXPECT_EQ(shell::LevelView::StarsForFraction(c.fraction), c.stars) << c.fraction;
}

TEST(LevelRules, FullScreenAdvertFromItsLevelOnceEveryInterval) {
    // lvl_fullScreen 5, lvl_interal_fullScreen 3, nothing stored: levels 5 and 8 show one.
    int last = 0;
    std::vector<int> shown;
    for (int level = 1; level <= 10; ++level)
        if (shell::GameEndView::ShowsFullScreen(level, 5, 3, last)) {
            shown.push_back(level);
            last = level;
        }
    EXPECT_EQ(shown, (std::vector<int>{5, 8}));
}
