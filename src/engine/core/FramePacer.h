// FramePacer: how long the main loop sleeps after a frame to keep a target frame rate, judged by
// the measured time alone. A renderer that was asked for vsync may not honour it (virtual X
// servers, many desktop compositors): trusting its word would leave the loop spinning at hundreds
// of frames a second on a full core. A vsync that does block makes the frame last its interval,
// so the pacer then finds nothing left to wait for.
#pragma once

#include <algorithm>

namespace engine {

class FramePacer {
public:
    // `frameStart` and `now` in seconds on one steady clock; the seconds to sleep now.
    double SleepAfterFrame(double frameStart, double now, int targetFps) {
        const double interval = 1.0 / std::max(1, targetFps);
        // Paced from the previous deadline, so that rounding of the sleeps does not add up; a
        // frame that ran late starts the count again instead of rushing the next ones.
        deadline_ = std::max(deadline_, frameStart) + interval;
        return std::max(0.0, deadline_ - now);
    }

private:
    double deadline_ = 0;
};

} // namespace engine
