// What the daily screens need of the play scene: the board's "a screen is over it" flag, the current
// level, whether the board is the active play area, whether a level is ending, and the way into the
// garden. A service (engine/core/Services.h) the app installs over the board; the fallback has no
// board (level 0, nothing to enter) and logs the garden request.
#pragma once

namespace economy {

class PlayArea {
public:
    virtual ~PlayArea() = default;
    virtual void SetUIModel(bool on) = 0;
    virtual int curLevel() const = 0;
    virtual bool IsBoardActive() const = 0;
    virtual bool isGameEnding() const = 0;
    virtual void EnterGarden() = 0;

    static PlayArea& Fallback();
};

} // namespace economy
