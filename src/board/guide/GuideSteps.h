// The tutorial's step table: banner text, hand offset and turn, banner height, whether the banner
// and the shade show, and the analytics text and value of each step (1, 2 and 4 to 13; there is no
// step 3). Pure data, shared by the tutorial view and its tests.
#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace board {

struct GuideStep {
    int step = 0;
    std::string desc;                // banner text
    engine::Vector2 handOffset;      // local, reference pixels
    bool handTurned = false;         // hand turned 180°
    float handScale = 1;
    float bannerHeight = 0;          // banner local y
    bool showBanner = true, showBlack = true;
    std::string trackText;           // "activity_state"
    int trackValue = 0;              // "activity_state_value"
};

// The row of `step`; nullopt for steps without one.
std::optional<GuideStep> FindGuideStep(int step);

} // namespace board
