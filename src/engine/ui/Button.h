// Button: runs its click handlers when a press that began on it is released on it. The press is
// found by the UI ray cast (ui/UiSystem): the topmost graphic that catches presses, then the nearest
// Button or InputField on it or above it. While held, its target graphic is drawn darker.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace engine {

// A list of handlers; handlers added or removed while it runs take effect from the next Invoke.
class ClickEvent {
public:
    using Handler = std::function<void()>;
    // An id for RemoveListener.
    int AddListener(Handler handler);
    void RemoveListener(int id);
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t listenerCount() const { return handlers_.size(); }
    void Invoke();

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

class Button : public Component {
public:
    bool interactable = true;
    ClickEvent onClick;
    bool isPressed() const { return pressed_; }

    // What a release on the button does; the automation protocol's `click` calls it too.
    void Click();

private:
    friend class UiSystem;
    bool pressed_ = false;
};

} // namespace engine
