// Level-setup arithmetic: the weighted random block draw and the camera's fit to the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace board {

// `randCodes[i]` for the first i whose running weight sum exceeds r, r uniform in [0, total) from
// `uniformBelow(total)`; index 0 when every weight is 0; 0 (no code) when there are no codes.
int RandElementCode(const std::vector<int>& randCodes, const std::vector<int>& randCodesWeight,
                    const std::function<int(int total)>& uniformBelow);

// Orthographic size for a screen aspect (width ÷ height): 8.5 from 9:16 on, growing linearly for
// narrower screens (10.4 at 5:11), without limit.
float AdaptiveCameraSize(float aspect);

// The parts of the screen the bars around the board keep, as fractions of the screen's height
// measured from its top and bottom edges.
struct ScreenRoom {
    float top = 0, bottom = 0;
};

struct CameraFit {
    float orthographicSize = 0;
    float y = 0; // world height of the camera's centre
};

// The camera over a board whose outline spans world heights [boardBottom, boardTop], looking at
// `centreY` with `orthographicSize` (the aspect's size): kept as it is while the outline lies
// between the bars of `room`, else moved the least that puts it there, and only when even that
// cannot, zoomed out until the outline just fills the room left between the bars. A room that
// leaves nothing free keeps the camera as given.
CameraFit FitCamera(float orthographicSize, float centreY, float boardBottom, float boardTop, ScreenRoom room);

// A layout cell code text names a hole: "-1". Contains a "0" anywhere: no random block at setup.
bool IsHoleCode(const std::string* code);
bool HasNullOnInitCode(const std::string* code);

} // namespace board
