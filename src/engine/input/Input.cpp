/*
 * Gathers events in queues and turns them into one frame's state in BeginFrame. Pointer events
 * beyond the frame's one transition stay queued for the next, while text and keys are handed over
 * whole.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::QueuePointer(PointerEvent event) { queue_.push_back(event); }
void Input::QueueText(std::string utf8) { pendingText_ += utf8; }
void Input::QueueKey(Key key) { pendingKeys_.push_back(key); }

void Input::BeginFrame() {
    // A capture lasts until the frame after the release the UI took.
    if (up_) captured_ = false;
    down_ = up_ = false;
    std::size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const PointerEvent& e = queue_[used];
        // With Down and Up queued together, the first frame stops here at the Up and the next
        // frame applies it.
        if (e.type != PointerEvent::Move && (down_ || up_)) break;  // one transition per frame
        position_ = e.position;
        // A Down while held, or an Up while not held, only updates the position.
        if (e.type == PointerEvent::Down && !held_) down_ = held_ = true;
        else if (e.type == PointerEvent::Up && held_) up_ = true, held_ = false;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
    text_ = std::move(pendingText_);
    pendingText_.clear();
    keys_ = std::move(pendingKeys_);
    pendingKeys_.clear();
}

void Input::Reset() {
    queue_.clear();
    pendingText_.clear();
    text_.clear();
    pendingKeys_.clear();
    keys_.clear();
    position_ = {};
    down_ = up_ = held_ = captured_ = false;
}

} // namespace engine
