// What the economy's screens need of the play area and the tutorial, both owned by the board (the
// economy cannot depend on it): the level model's isUIModel flag, the board's guide-combination
// check, and the tutorial overlay. A service (engine/core/Services.h) the app installs once; the
// fallback has no board: the flag is only remembered, no guide shows.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace economy {

class PlayHost {
public:
    virtual ~PlayHost() = default;

    // LvlDM.isUIModel: the board takes no taps while a screen is over it.
    virtual void SetUIModel(bool on) = 0;
    virtual bool BoardExists() const = 0;
    // The board's guide-combination check (tutorial).
    virtual void CheckGuidComb() = 0;
    // Opens the tutorial at `step` with its hand on `target`; `closed` runs when that guide goes.
    // False (and `closed` never runs) when no guide could open.
    virtual bool ShowGuide(int step, engine::GameObject* target, std::function<void()> closed) = 0;
    // Closes a tutorial view that is up (plainly: no step flag is recorded).
    virtual void CloseGuide() = 0;

    static PlayHost& Fallback();
};

} // namespace economy
