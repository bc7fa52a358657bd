/*
 * Holds one process-wide flag, true at start; relaxed atomic access is enough because no other
 * data is published through it.
 */
#include "engine/http/Reachability.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> reachable{true};
} // namespace

bool Reachability::IsReachable() { return reachable.load(std::memory_order_relaxed); }

void Reachability::SetReachable(bool value) { reachable.store(value, std::memory_order_relaxed); }

} // namespace engine
