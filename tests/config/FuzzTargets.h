// Entry points shared by the bounded fuzz tests and the libFuzzer programs (built with clang).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz_config {

// Reads the bytes as an element table and as a level table; checks what must hold afterwards.
void FuzzTableReader(const std::uint8_t* data, std::size_t size);
// Parses the bytes as a level block and as a bare level; a parsed block is written and re-read.
void FuzzLevelBlock(const std::uint8_t* data, std::size_t size);

std::vector<std::uint8_t> TableSeed();
std::vector<std::uint8_t> BlockSeed();

} // namespace fuzz_config
