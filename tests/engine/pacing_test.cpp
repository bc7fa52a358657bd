// The main loop's pacing: judged by measured frame time, whatever the renderer says about vsync.
#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FramePacer, AFastFrameWaitsForTheRestOfItsInterval) {
    struct Case {
        const char* what;
        double frameSeconds;  // measured: work plus a present that may or may not block
        double sleep;
    };
    const Case cases[] = {
        {"vsync requested but not honoured: present returns at once", 0.002, 1.0 / 60 - 0.002},
        {"an honoured vsync already took the interval", 1.0 / 60, 0},
        {"a slow frame does not sleep", 0.030, 0},
    };
    for (const auto& c : cases) {
        engine::FramePacer pacer;
        EXPECT_NEAR(pacer.SleepAfterFrame(10.0, 10.0 + c.frameSeconds, 60), c.sleep, 1e-9) << c.what;
    }
}

TEST(FramePacer, SleepRoundingDoesNotAddUpAndALateFrameRestartsTheCount) {
    engine::FramePacer pacer;
    double t = 0;
    // Sleeps cut to whole milliseconds (as SDL_Delay takes them) wake early; the next frame's
    // wait makes up for it.
    for (int i = 0; i < 60; ++i) {
        const double start = t;
        t += 0.002;
        t += std::floor(pacer.SleepAfterFrame(start, t, 60) * 1000) / 1000;
    }
    EXPECT_NEAR(t, 1.0, 0.002) << "60 frames take one second";
    // One frame of 100 ms: the next ones are not rushed to catch up.
    const double start = t;
    t += 0.100;
    EXPECT_EQ(pacer.SleepAfterFrame(start, t, 60), 0);
    EXPECT_NEAR(pacer.SleepAfterFrame(t, t + 0.002, 60), 1.0 / 60 - 0.002, 1e-9);
}
