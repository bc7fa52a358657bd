// Geometry of sprites and images as triangles: plain quads, 9-slice, and filled (horizontal,
// vertical, radial) shapes, over a local rectangle mapped to the screen by a caller's function.
// Used by BuildDrawList; kept apart so the shapes can be tested on their own.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

#include <functional>

namespace engine {

using LocalToScreen = std::function<Vector2(Vector2 local)>;

// uv rect: 0..1 of the picture, origin bottom-left (flipped to the texture's top-left here).
void AppendQuad(DrawCommand& cmd, const Rect& local, const Rect& uv, Color32 color, const LocalToScreen& map);
// border: local units (left, bottom, right, top); uvBorder: the same in 0..1 of the picture.
void AppendSliced(DrawCommand& cmd, const Rect& local, const SpriteBorder& border, const SpriteBorder& uvBorder,
                  Color32 color, const LocalToScreen& map);
// Horizontal (origin 0 left, 1 right), vertical (0 bottom, 1 top) and radial 360° (origin 0 bottom,
// 1 right, 2 top, 3 left) fills of `amount` 0..1.
void AppendFilled(DrawCommand& cmd, const Rect& local, int method, int origin, float amount, bool clockwise,
                  Color32 color, const LocalToScreen& map);

} // namespace engine
