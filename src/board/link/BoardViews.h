// BoardViews: the screens other than the level screen that the board opens — the home screen over
// the play scene and its tutorial entry, the screen for a board no shuffle can save, and the
// level's result. A service (engine/core/Services.h); the fallback opens nothing.
#pragma once

namespace board {

class BoardViews {
public:
    virtual ~BoardViews() = default;

    virtual void OpenMainView() = 0;
    // The home screen's tutorial entry (MainView.ShowGuid).
    virtual void MainViewShowGuid() = 0;
    virtual void OpenCanntPlayView() = 0;
    // The result after LvlDM.GameEnd has set the stars.
    virtual void OpenResultView(bool complete) = 0;

    static BoardViews& Fallback();
};

// The home screen's side of MainViewShowGuid: the home screen's view implements it and the board's
// link finds it by name.
class HomeGuide {
public:
    virtual ~HomeGuide() = default;
    // Tutorial steps 4 and 8 at level start; the home screen tells the board when none is shown.
    virtual void ShowGuid() = 0;
};

} // namespace board
