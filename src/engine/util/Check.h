// Checked invariants: programmer errors that must never happen whatever the input (a scene-tree
// cycle, a grid index outside the grid). POPGROVE_CHECK logs the condition with its place and
// aborts, in every build: a broken invariant caught late corrupts state the player keeps.
// Bad outside input is never checked this way; it is logged and refused where it is read.
#pragma once

#include <source_location>

namespace engine {

[[noreturn]] void CheckFailed(const char* condition, const char* message, std::source_location where);

} // namespace engine

#define POPGROVE_CHECK(condition, message)                                                  \
    do {                                                                                    \
        if (!(condition)) [[unlikely]]                                                      \
            ::engine::CheckFailed(#condition, message, std::source_location::current());  \
    } while (false)
