// What the economy's screens need of the play scene and the tutorial, both owned by the board (the
// economy cannot depend on it): the level model's "a screen is over the board" flag, the current
// level, whether the board is the active play area, whether a level is ending, the way into the
// garden, and the tutorial overlay. A service (engine/core/Services.h) the app installs once; the
// fallback has no board: level 0, the flag is only dropped, no guide shows, the garden request is
// logged.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace economy {

class PlayArea {
public:
    virtual ~PlayArea() = default;
    // LvlDM.isUIModel: the board takes no taps while a screen is over it.
    virtual void SetUIModel(bool on) = 0;
    virtual int curLevel() const = 0;
    virtual bool IsBoardActive() const = 0;
    virtual bool isGameEnding() const = 0;
    virtual void EnterGarden() = 0;
    // The board's guide-combination check (tutorial).
    virtual void CheckGuidComb() = 0;
    // Opens the tutorial at `step` with its hand on `target`; `closed` runs when that guide goes.
    // False (and `closed` never runs) when no guide could open.
    virtual bool ShowGuide(int step, engine::GameObject* target, std::function<void()> closed) = 0;
    // Closes a tutorial view that is up (plainly: no step flag is recorded).
    virtual void CloseGuide() = 0;

    static PlayArea& Fallback();
};

} // namespace economy
