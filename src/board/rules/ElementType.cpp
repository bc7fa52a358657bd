/*
 * Answers yes-or-no questions about a catalogue row by comparing its type tag, holding no state.
 */
#include "board/rules/ElementType.h"

namespace board {

namespace {
bool Is(const Row* row, std::string_view tag) { return row && row->EleType == tag; }
// CanComb and CanTap both rely on this, so a tag added here stops grouping as well as tapping.
bool IsUntappable(const Row* row) {
    return Is(row, ElementType::qq) || Is(row, ElementType::qp) || Is(row, ElementType::wood) || Is(row, ElementType::yz);
}
} // namespace

bool IsSpecialType(const Row* row) {
    return Is(row, ElementType::h) || Is(row, ElementType::v) || Is(row, ElementType::e) || Is(row, ElementType::j);
}
bool CanComb(const Row* row) { return row && !IsUntappable(row); }
bool CanTap(const Row* row, bool cellMoving) { return row && !cellMoving && !IsUntappable(row); }
// Unlike CanTap, this lets qq and wood through.
bool CanTap_UseTool(const Row* row, bool cellMoving) {
    return row && !cellMoving && !Is(row, ElementType::qp) && !Is(row, ElementType::yz);
}
// A null row gives true here, unlike in the other predicates, so callers check for an element
// first.
bool CanFall(const Row* row) { return !Is(row, ElementType::wood); }
bool CanRemove(const Row* row) { return row && !Is(row, ElementType::yz); }
bool CanEdgeEffect(const Row* row) { return Is(row, ElementType::wood) || Is(row, ElementType::qq); }

} // namespace board
