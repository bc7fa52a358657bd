// The board's side of the level screen and the stand-in result view: the shell::LevelHost that
// answers them from the live board, the player record and the controller, and the board links
// (BoardLinks) that reach the level screen. Installed once per process, before the first board
// opens its screens; views the board names that are not built yet open nothing (with a log line).
#pragma once

namespace board {

// Installs the level host and the level screen's board links (idempotent). Views other than the
// level screen and the result view go to whatever opener was linked before.
void InstallLevelScreenLinks();

// LvlDM.GameEnd's result view until the full result screen exists: "闯关成功" / "闯关失败".
void OpenStandInResultView();

} // namespace board
