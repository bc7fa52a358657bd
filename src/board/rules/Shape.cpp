/*
 * Derives the frame and the mask from a single question, whether a cell exists. EdgeKind looks at
 * the four cells round a grid corner and returns an index into edgeIndex_Name. MaskTransparency
 * first stores the existence answers, then runs PixelTransparent over the picture, which decides a
 * pixel from its cell, the neighbours and the position inside the cell's square.
 */
#include "board/rules/Shape.h"

namespace board {

const std::array<const char*, 14> edgeIndex_Name = {
    "back1_1", "back1_2", "back1_3", "back1_4", "back2_1", "back2_3", "back2_2",
    "back2_4", "back2x_1", "back2x_2", "back3_3", "back3_4", "back3_1", "back3_2",
};

std::optional<int> EdgeKind(const CellExists& exists, int i, int j) {
    const bool UR = exists(i, j), UL = exists(i - 1, j), LL = exists(i - 1, j - 1), LR = exists(i, j - 1);
    // Each bool adds 1, so count is the number of existing cells: three leave an inner corner, one
    // an outer corner, and two either a straight edge or a diagonal touch.
    const int count = UR + UL + LL + LR;
    if (count == 3) {
        if (!LR) return 10;
        if (!LL) return 11;
        if (!UL) return 12;
        return 13;
    }
    if (count == 1) {
        if (LR) return 0;
        if (LL) return 1;
        if (UL) return 2;
        return 3;
    }
    if (count == 2) {
        if (UL && UR) return 4;
        if (LL && LR) return 5;
        if (UR && LR) return 6;
        if (UL && LL) return 7;
        if (UR && LL) return 8;
        return 9;  // UL and LR
    }
    return std::nullopt;
}

namespace {

// Whether pixel (c, g) of cell (a, h) is transparent; h == sizeY is the band above the top row.
bool PixelTransparent(const CellExists& ex, int sizeX, int sizeY, int a, int h, int c, int g) {
    const bool leftCols = c <= 2, rightCols = c >= 48;
    if (h >= sizeY) {  // the extra rows above the top row
        const int top = sizeY - 1;
        if (!ex(a, top)) return true;
        // Rows 0 to 7 of the band are solid over an existing top cell; the two rows above lose
        // three pixels at a side without a neighbour, which rounds the corner.
        if (g < 8) return false;
        return (leftCols && (a == 0 || !ex(a - 1, top))) || (rightCols && (a == sizeX - 1 || !ex(a + 1, top)));
    }
    if (ex(a, h)) {
        if (g > 2) return false;
        return (leftCols && !ex(a - 1, h) && !ex(a - 1, h - 1) && !ex(a, h - 1)) ||
               (rightCols && !ex(a + 1, h) && !ex(a + 1, h - 1) && !ex(a, h - 1));
    }
    // An existing cell's black reaches ten rows into the empty cell above it, so with nothing
    // above, a cell in row 0 covers picture rows 0 to 59.
    if (g <= 9) {
        if (!ex(a, h - 1)) return true;
        if (g < 8) return false;
        return (leftCols && !ex(a - 1, h - 1) && !ex(a - 1, h)) || (rightCols && !ex(a + 1, h - 1) && !ex(a + 1, h));
    }
    if (g <= 15) {
        // Fills an inner corner: these five columns turn black where the side cell, the cell below
        // and the one between them all exist.
        if (c <= 4 && ex(a - 1, h) && ex(a - 1, h - 1) && ex(a, h - 1)) return false;
        if (c >= 46 && ex(a + 1, h) && ex(a + 1, h - 1) && ex(a, h - 1)) return false;
        return true;
    }
    if (g <= 44) return true;
    if (c <= 4 && ex(a - 1, h) && ex(a - 1, h + 1) && ex(a, h + 1)) return false;
    if (c >= 46 && ex(a + 1, h) && ex(a + 1, h + 1) && ex(a, h + 1)) return false;
    return true;
}

} // namespace

MaskPicture MaskTransparency(const CellExists& exists, int sizeX, int sizeY) {
    MaskPicture pic;
    if (sizeX <= 0 || sizeY <= 0) return pic;
    pic.width = sizeX * kMaskCellPixels;
    pic.height = sizeY * kMaskCellPixels + kMaskTopRows;
    pic.transparent.assign(static_cast<std::size_t>(pic.width) * pic.height, false);
    // One answer per cell neighbourhood: cache existence, the pixel loop asks it a lot.
    const int w = sizeX + 2, hgt = sizeY + 2;
    // The margin of one cell on each side holds false, so lookups at the rim such as ex(-1, 0)
    // find an entry while exists is asked about board cells alone.
    std::vector<char> cache(static_cast<std::size_t>(w) * hgt);
    for (int x = -1; x <= sizeX; ++x)
        for (int y = -1; y <= sizeY; ++y)
            cache[static_cast<std::size_t>(x + 1) * hgt + (y + 1)] =
                x >= 0 && x < sizeX && y >= 0 && y < sizeY && exists(x, y);
    const CellExists ex = [&](int x, int y) {
        if (x < -1 || x > sizeX || y < -1 || y > sizeY) return false;
        return cache[static_cast<std::size_t>(x + 1) * hgt + (y + 1)] != 0;
    };
    for (int py = 0; py < pic.height; ++py) {
        const int h = py / kMaskCellPixels, g = py % kMaskCellPixels;
        for (int px = 0; px < pic.width; ++px) {
            const int a = px / kMaskCellPixels, c = px % kMaskCellPixels;
            pic.transparent[static_cast<std::size_t>(py) * pic.width + px] = PixelTransparent(ex, sizeX, sizeY, a, h, c, g);
        }
    }
    return pic;
}

} // namespace board
