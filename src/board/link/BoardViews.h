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

} // namespace board
