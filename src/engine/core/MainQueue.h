// The main-loop queue: the only way work from another thread (HTTP completions, the host plug-in)
// reaches the game. Post is thread-safe; posted work runs on the main thread at the start of the
// next frame, in posting order.
#pragma once

#include <functional>

namespace engine {

class MainQueue {
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call; work posted meanwhile waits for the next frame.
    static void Drain();
    static std::size_t Pending();
    static void Clear();
};

} // namespace engine
