// Input: the primary pointer (mouse or first touch), typed text and editing keys, one frame at a
// time. Backends (SDL window, automation) queue events; BeginFrame applies them at the start of the
// frame's input step: every move, and at most one press or release per frame, so a press and its
// release arriving together still give a frame with the button down.
//
// Positions are screen pixels, origin top-left. The UI sees a press first: when it lands on a UI
// graphic that catches presses, the world getters (GetMouseButtonDown/…) stay false for that press
// until its release has passed. Main thread only.
#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Key { Backspace, Enter, Escape };

class Input {
public:
    struct PointerEvent {
        enum Type { Down, Up, Move } type = Move;
        Vector2 position{};
    };

    // Backend side.
    static void QueuePointer(PointerEvent event);
    static void QueueText(std::string utf8);
    static void QueueKey(Key key);
    static void BeginFrame();
    // Set by the UI during the input step when it takes the current press.
    static void CaptureForUI() { captured_ = true; }
    // Called with true when a text field gains focus and false when it loses it (on-screen keyboard,
    // SDL text input).
    static inline std::function<void(bool)> onTextInputWanted;

    // Game side: the world's view of the pointer.
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && down_ && !captured_; }
    static bool GetMouseButton(int button = 0) { return button == 0 && held_ && !captured_; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && up_ && !captured_; }
    static Vector2 mousePosition() { return position_; }
    // The current (or just released) press belongs to the UI.
    static bool IsPointerOverUI() { return captured_; }

    // The UI's view: the raw transitions of this frame.
    static bool pressedThisFrame() { return down_; }
    static bool releasedThisFrame() { return up_; }
    static const std::string& inputString() { return text_; }
    static const std::vector<Key>& keys() { return keys_; }

    static void Reset();

private:
    static inline std::vector<PointerEvent> queue_;
    static inline std::string pendingText_, text_;
    static inline std::vector<Key> pendingKeys_, keys_;
    static inline Vector2 position_{};
    static inline bool down_ = false, up_ = false, held_ = false, captured_ = false;
};

} // namespace engine
