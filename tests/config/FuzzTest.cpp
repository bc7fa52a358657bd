// Bounded random-mutation fuzzing of the table reader and the level-block parser: mutated inputs
// must never crash (the suite runs under AddressSanitizer/UBSan) and must fail cleanly.
#include "FuzzTargets.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<std::uint8_t> mutate(std::vector<std::uint8_t> in, std::mt19937& rng) {
    std::uniform_int_distribution<int> op(0, 5), byte(0, 255);
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e) {
        const std::size_t n = in.size();
        const std::size_t at = n ? rng() % n : 0;
        switch (op(rng)) {
        case 0:
            if (n) in[at] = static_cast<std::uint8_t>(byte(rng));
            break;
        case 1:
            if (n) in[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            break;
        case 2: in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(byte(rng))); break;
        case 3:
            if (n) in.erase(in.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 4: in.resize(at); break;
        case 5: { // interesting values: lengths and counts at their edges
            static const std::uint8_t edge[] = {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF};
            if (n) in[at] = edge[rng() % sizeof edge];
            break;
        }
        }
    }
    return in;
}

} // namespace

TEST(Fuzz, TableReaderSurvivesMutations) {
    testing_config::LogCapture quiet; // thousands of expected error lines stay out of the output
    const auto seed = fuzz_config::TableSeed();
    std::mt19937 rng(12345);
    for (int i = 0; i < 20000; ++i) {
        auto input = mutate(seed, rng);
        fuzz_config::FuzzTableReader(input.data(), input.size());
    }
}

TEST(Fuzz, LevelBlockParserSurvivesMutations) {
    testing_config::LogCapture quiet;
    const auto seed = fuzz_config::BlockSeed();
    std::mt19937 rng(777);
    for (int i = 0; i < 3000; ++i) {
        auto input = mutate(seed, rng);
        fuzz_config::FuzzLevelBlock(input.data(), input.size());
    }
}
