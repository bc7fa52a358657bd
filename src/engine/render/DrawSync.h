// DrawSync: work that only a picture needs. Something that keeps sprite objects in step with a
// simulation of its own (particles, trails) asks for a sync when its state changed; the pending
// syncs run when a frame is drawn (BuildDrawList), so frames nothing draws (headless play,
// automation, benchmarks) never lay those sprites out. Main thread only.
#pragma once

#include <cstddef>

namespace engine {

class DrawSync {
public:
    DrawSync() = default;
    DrawSync(const DrawSync&) = delete;
    DrawSync& operator=(const DrawSync&) = delete;
    virtual ~DrawSync();

    // SyncForDraw() before the next drawn frame (once, however often it is asked).
    void RequestSync();
    bool syncPending() const { return pending_; }
    // Runs the pending syncs: BuildDrawList does, and code or tests that read those sprites.
    static void RunPending();

protected:
    virtual void SyncForDraw() = 0;

private:
    bool pending_ = false;
    std::size_t slot_ = 0;  // index in the pending list
};

} // namespace engine
