// The board's outline, drawn twice at setup: frame pieces at grid corners (`EdgeKind`, the 14
// kinds and their sprites) and the mask picture (`MaskTransparency`): 50 × 50 pixels per cell plus
// 10 rows above the top row, black at alpha 0.5 except where the rounded corners and holes make it
// transparent. `exists(x, y)` answers false outside the board. Pure geometry, no textures here.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace board {

using CellExists = std::function<bool(int x, int y)>;

// Frame-piece kind at grid corner (i, j) (the lower-left corner of cell (i, j)); none where none or
// all four of the cells around it exist.
std::optional<int> EdgeKind(const CellExists& exists, int i, int j);
// Sprite of each frame-piece kind.
extern const std::array<const char*, 14> edgeIndex_Name;

inline constexpr int kMaskCellPixels = 50;
inline constexpr int kMaskTopRows = 10;
inline constexpr float kMaskAlpha = 0.5f;

struct MaskPicture {
    int width = 0, height = 0;
    std::vector<bool> transparent;  // bottom row first, width × height
    // Outside the picture answers false.
    bool At(int px, int py) const {
        if (px < 0 || py < 0 || px >= width || py >= height) return false;
        return transparent[static_cast<std::size_t>(py) * width + px];
    }
};
MaskPicture MaskTransparency(const CellExists& exists, int sizeX, int sizeY);

} // namespace board
