// Element type tags and the predicates the board derives from a catalogue row's `EleType`.
//
// "h" "v" "e" "j" are specials, "qq" and "wood" obstacles, "qp" the cover lying on a cell, "yz" the
// drop item; any other tag is an ordinary block whose colour identity is the tag text itself. Pure
// functions of the row: no scene objects here. A null row answers as "no element".
#pragma once

#include "config/table/ElementInfo_General.h"

#include <string_view>

namespace board {

namespace ElementType {
inline constexpr std::string_view h = "h";        // row rocket
inline constexpr std::string_view v = "v";        // column rocket
inline constexpr std::string_view e = "e";        // bomb
inline constexpr std::string_view j = "j";        // colour ball
inline constexpr std::string_view qq = "qq";      // obstacle damaged beside removals, falls
inline constexpr std::string_view wood = "wood";  // obstacle that never falls and blocks its column
inline constexpr std::string_view qp = "qp";      // cover lying on a cell
inline constexpr std::string_view yz = "yz";      // drop item collected at the bottom
} // namespace ElementType

// Board codes with a fixed meaning (the catalogue gives them the matching tags).
inline constexpr int kRocketCodeA = 5;
inline constexpr int kRocketCodeB = 6;
inline constexpr int kBombCode = 7;
inline constexpr int kColourBallCode = 8;

using Row = config::ElementInfo_General;

bool IsSpecialType(const Row* row);
// May join a group, a reshuffle, a re-colouring.
bool CanComb(const Row* row);
// A tap on it starts a move (its cell not moving).
bool CanTap(const Row* row, bool cellMoving);
// A booster may be aimed at it.
bool CanTap_UseTool(const Row* row, bool cellMoving);
bool CanFall(const Row* row);
bool CanRemove(const Row* row);
// Damaged by removals beside it.
bool CanEdgeEffect(const Row* row);

} // namespace board
