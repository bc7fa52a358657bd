// The process's one random source. Seeded with --seed for reproducible runs (tests, bots), from the
// system otherwise. The mapping from the generator to ranges is our own, so a seed gives the same
// draws on every standard library.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    static std::uint64_t NextU64();
};

} // namespace engine
