#include "engine/render/DrawSync.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Pending {
    std::vector<DrawSync*> list;
    bool running = false;
};
// Never destroyed: objects still alive at exit go after the other statics.
Pending& pending() {
    static auto* p = new Pending;
    return *p;
}
} // namespace

DrawSync::~DrawSync() {
    if (!pending_) return;
    auto& p = pending();
    if (p.running) {  // the run keeps its order
        p.list[slot_] = nullptr;
        return;
    }
    DrawSync* last = p.list.back();
    p.list[slot_] = last;
    last->slot_ = slot_;
    p.list.pop_back();
}

void DrawSync::RequestSync() {
    if (pending_) return;
    auto& p = pending();
    pending_ = true;
    slot_ = p.list.size();
    p.list.push_back(this);
}

void DrawSync::RunPending() {
    auto& p = pending();
    if (p.running) return;
    p.running = true;
    // One pass over what was pending: a sync that asks again runs at the next draw.
    const std::size_t count = p.list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (DrawSync* s = p.list[i]) {
            p.list[i] = nullptr;
            s->pending_ = false;
            s->SyncForDraw();
        }
    }
    p.list.erase(p.list.begin(), p.list.begin() + static_cast<std::ptrdiff_t>(count));
    std::erase(p.list, nullptr);
    for (std::size_t i = 0; i < p.list.size(); ++i) p.list[i]->slot_ = i;
    p.running = false;
}

} // namespace engine
