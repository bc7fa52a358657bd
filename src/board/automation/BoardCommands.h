// The board's automation commands and the play scene's board object.
//
//   board.load  enters the play scene in puzzle mode with a given layout (optionally a catalogue
//               CSV or table, a level number, game-data tuning, the red-packet switch, placeholder
//               sprites, the tutorial) and answers once the board accepts taps;
//   tap         a press and release at the centre of a cell, through the camera ray cast;
//   settle      runs frames until the board has settled, or `max` seconds;
//   board       dumps the board, every cell x outer and y inner;
//   tool        selects a booster kind.
// Every command runs whole frames through the engine's main loop, as a player's session would.
#pragma once

#include "engine/util/Json.h"

namespace board {

class CombCtrl;

// Adds the board controller object to the play scene being built.
CombCtrl* CreateBoard();

void RegisterAutomationCommands();

// The board dump of the `board` command.
engine::OrderedJson DumpBoard(const CombCtrl& ctrl);

} // namespace board
