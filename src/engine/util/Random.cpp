/*
 * Serves random integers and floats from a single generator shared by the whole process. NextU64
 * advances that generator and the ranged draws are built on it, so the order of calls decides
 * which caller gets which number. Nothing here takes a lock.
 */
#include "engine/util/Random.h"

#include <random>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64.
struct Generator {
    // All zeros would make next() return 0 for ever; seed() cannot produce that, since four
    // successive splitmix outputs differ.
    std::uint64_t s[4];

    static std::uint64_t splitmix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void seed(std::uint64_t value) {
        for (auto& word : s) word = splitmix(value);
    }
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t next() {
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Generator& generator() {
    static Generator g = [] {
        Generator fresh{};
        std::random_device device;
        fresh.seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
        return fresh;
    }();
    return g;
}

} // namespace

void Random::InitState(std::uint64_t seed) { generator().seed(seed); }

std::uint64_t Random::NextU64() { return generator().next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, as the span from INT_MIN to INT_MAX does not fit an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do draw = NextU64();
    while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1.0 itself reachable.
float Random::value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

} // namespace engine
