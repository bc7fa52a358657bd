// libFuzzer entry of the table reader fuzz target (clang builds only).
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_config::FuzzTableReader(data, size);
    return 0;
}
