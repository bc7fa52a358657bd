// The UI's per-frame passes: layout (root canvases placed before their camera and every
// RectTransform laid out from its parent's rect), the UI ray cast, and pointer and keyboard routing
// to buttons and text fields. The app calls ProcessInput right after Input::BeginFrame and
// LayoutAll before drawing; code that needs fresh rects at once (a layout just instantiated) calls
// Refresh.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;
class InputField;

class UiSystem {
public:
    static void LayoutAll();
    // Lays out the canvas tree that holds `node`.
    static void Refresh(GameObject* node);

    // The topmost enabled graphic that catches presses at a screen point, or null.
    static const Graphic* Raycast(Vector2 screenPoint);

    static void ProcessInput();

    static InputField* focusedInput();
    static void Focus(InputField* field);

    static void Reset();
};

} // namespace engine
