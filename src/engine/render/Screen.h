// Screen: the size of the drawable surface in pixels and its safe area, set by the backend (window
// size, headless frame size). Pixel coordinates have their origin at the top-left corner, y down.
// The UI is laid out at the reference resolution kReference and scaled to the screen.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(Rect, Rect) = default;
};

class Screen {
public:
    static constexpr Vector2 kReference{1080, 1920};

    static int width() { return width_; }
    static int height() { return height_; }
    // Also resets the safe area to the whole screen.
    static void SetSize(int width, int height);

    // The part not covered by cut-outs, in pixels, origin bottom-left (the platform's convention).
    static Rect safeArea() { return safeArea_; }
    static void SetSafeArea(Rect area) { safeArea_ = area; }

    // Screen pixels per reference pixel: the whole reference frame fits on the screen.
    static float canvasScale();
    // A point in reference pixels (1080 × 1920 frame, origin top-left) to screen pixels.
    static Vector2 ReferenceToScreen(Vector2 reference);

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline Rect safeArea_{0, 0, 540, 960};
};

} // namespace engine
