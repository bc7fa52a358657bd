/*
 * Keeps click handlers under increasing ids and calls them in the order they were added.
 */
#include "engine/ui/Button.h"

#include <algorithm>

namespace engine {

int ClickEvent::AddListener(Handler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void ClickEvent::RemoveListener(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; }),
                    handlers_.end());
}

void ClickEvent::Invoke() {
    // The copy keeps this loop valid when a handler adds or removes listeners, since either can
    // move the vector's elements.
    const auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot)
        if (handler) handler();
}

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

} // namespace engine
