// Frame time, advanced once per frame by Engine::Step. Seconds throughout.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    static inline float deltaTime = 0;       // length of the current frame
    static inline double time = 0;           // since start, at the beginning of the current frame
    static inline std::int64_t frameCount = 0;  // frames begun so far

    // Waits are judged against `time` with this tolerance, so 0.1 s is six 1/60 s frames whatever
    // the rounding of the accumulated sum.
    static constexpr double kEpsilon = 1e-6;
};

} // namespace engine
