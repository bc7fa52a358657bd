// LevelScreen: the level screen as the board drives it — opening it over a new board, the first
// goal slot (the tutorial points at it and lifts it above its shade), the goal icons collected
// elements fly to, the moves box leftover-move trails start from, the small red packet sitting on
// a board cell, the booster bar, and the room its bars keep above and below the board. A service
// (engine/core/Services.h): the app installs an adapter to the live screen; the fallback has no
// screen and does nothing.
#pragma once

#include "board/rules/Setup.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine {
class GameObject;
}

namespace board {

class LevelScreen {
public:
    virtual ~LevelScreen() = default;

    // Opens the screen over the board being built; false when it cannot.
    virtual bool Open() = 0;
    virtual bool IsOpen() const = 0;

    // World position of the first goal slot; the origin without a screen.
    virtual engine::Vector3 GetTargetPos() const = 0;
    virtual void ShowTarget_Up(bool up) = 0;
    // The goal icon of `code`; null when the screen shows none.
    virtual engine::GameObject* TargetIcon(int code) const = 0;
    // World position of the moves count.
    virtual std::optional<engine::Vector3> MovesTextPos() const = 0;

    // Shows the small red packet over a board cell, and hands it over once it was collected.
    virtual void SetSamllRedPos(engine::Vector3 pos) = 0;
    virtual void OnClickSmallRedpack() = 0;
    virtual void ShowToolBar(bool show) = 0;

    // What the screen's bars will take of the screen above and below the board once it opens; the
    // board's camera is fitted to the rest before the screen is opened. Nothing without a screen.
    virtual ScreenRoom BoardRoom() const = 0;

    static LevelScreen& Fallback();
};

} // namespace board
