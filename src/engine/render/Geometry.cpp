/*
 * Turns rectangles into triangles appended to a draw command. The shapes are worked out in local
 * space with y and v pointing up; emit then maps the points to the screen and flips v. Sliced and
 * linear fills are built from AppendQuad, while partial radial fills make their own fan around the
 * centre.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

struct Pt {
    Vector2 local, uv;
};

// Triangles all share the first point, so the outline must be visible from it in full. Four points
// give indices 0, 1, 2 and 0, 2, 3, offset by base so that several shapes can share one command.
void emit(DrawCommand& cmd, const std::vector<Pt>& fan, Color32 color, const LocalToScreen& map) {
    if (fan.size() < 3) return;
    const int base = static_cast<int>(cmd.vertices.size());
    for (const Pt& p : fan) cmd.vertices.push_back({map(p.local), {p.uv.x, 1 - p.uv.y}, color});
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        cmd.indices.push_back(base);
        cmd.indices.push_back(base + i);
        cmd.indices.push_back(base + i + 1);
    }
}

// Where the ray from the rect's centre at `angle` (radians, 0 = +x, counter-clockwise) leaves it.
Vector2 rimPoint(const Rect& r, float angle) {
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The nearer of the vertical and horizontal sides wins. For a 4 by 2 rect at 45 degrees the
    // distances are about 2.83 and 1.41, so the ray leaves through the top. An axis the ray hardly
    // moves along is left out to avoid dividing by zero.
    float t = 1e30f;
    if (std::abs(dx) > 1e-6f) t = std::min(t, (r.width / 2) / std::abs(dx));
    if (std::abs(dy) > 1e-6f) t = std::min(t, (r.height / 2) / std::abs(dy));
    return {cx + dx * t, cy + dy * t};
}

} // namespace

// Corners go bottom-left, top-left, top-right, bottom-right, the order in which a text block is
// mapped onto its vertices.
void AppendQuad(DrawCommand& cmd, const Rect& l, const Rect& uv, Color32 color, const LocalToScreen& map) {
    emit(cmd,
         {{{l.x, l.y}, {uv.x, uv.y}},
          {{l.x, l.yMax()}, {uv.x, uv.yMax()}},
          {{l.xMax(), l.yMax()}, {uv.xMax(), uv.yMax()}},
          {{l.xMax(), l.y}, {uv.xMax(), uv.y}}},
         color, map);
}

void AppendSliced(DrawCommand& cmd, const Rect& l, const SpriteBorder& b, const SpriteBorder& ub, Color32 color,
                  const LocalToScreen& map) {
    // Borders shrink together when the rect is smaller than both borders.
    float sx = 1, sy = 1;
    // Borders of 30 and 30 in a width of 40 scale by 40 / 60 to 20 each. The middle column is then
    // empty and skipped below; the texture coordinates keep the full borders.
    if (b.left + b.right > l.width && b.left + b.right > 0) sx = l.width / (b.left + b.right);
    if (b.bottom + b.top > l.height && b.bottom + b.top > 0) sy = l.height / (b.bottom + b.top);
    const float xs[4] = {l.x, l.x + b.left * sx, l.xMax() - b.right * sx, l.xMax()};
    const float ys[4] = {l.y, l.y + b.bottom * sy, l.yMax() - b.top * sy, l.yMax()};
    const float us[4] = {0, ub.left, 1 - ub.right, 1};
    const float vs[4] = {0, ub.bottom, 1 - ub.top, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            AppendQuad(cmd, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                       {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color, map);
        }
}

void AppendFilled(DrawCommand& cmd, const Rect& l, int method, int origin, float amount, bool clockwise,
                  Color32 color, const LocalToScreen& map) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (method == 0 || method == 1) {  // horizontal, vertical
        Rect r = l, uv{0, 0, 1, 1};
        if (method == 0) {
            r.width = l.width * amount;
            // The picture is cut along with the rect, so it is revealed rather than squeezed. At
            // amount 0.25 from origin 1, the last quarter of the rect shows u from 0.75 to 1.
            uv.width = amount;
            if (origin == 1) r.x = l.xMax() - r.width, uv.x = 1 - amount;
        } else {
            r.height = l.height * amount;
            uv.height = amount;
            if (origin == 1) r.y = l.yMax() - r.height, uv.y = 1 - amount;
        }
        AppendQuad(cmd, r, uv, color, map);
        return;
    }
    if (amount >= 1) {
        AppendQuad(cmd, l, {0, 0, 1, 1}, color, map);
        return;
    }
    constexpr float pi = std::numbers::pi_v<float>;
    static constexpr float startAngles[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
    const float start = startAngles[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2 * pi * (clockwise ? -1.0f : 1.0f);
    auto uvOf = [&](Vector2 p) { return Vector2{(p.x - l.x) / l.width, (p.y - l.y) / l.height}; };
    const Vector2 centre{l.x + l.width / 2, l.y + l.height / 2};
    std::vector<float> angles{start};
    // The rect's corners inside the sweep keep the outline straight.
    const float cornerAngles[4] = {std::atan2(l.yMax() - centre.y, l.xMax() - centre.x),
                                   std::atan2(l.yMax() - centre.y, l.x - centre.x),
                                   std::atan2(l.y - centre.y, l.x - centre.x),
                                   std::atan2(l.y - centre.y, l.xMax() - centre.x)};
    std::vector<float> inside;
    for (float c : cornerAngles) {
        // Measured from the start in the sweep's direction and wrapped to one turn, so corners can
        // be compared and sorted whichever way it runs. A quarter clockwise from the bottom of a
        // square meets only the bottom-left corner, at pi / 4, and ends at the middle of the left
        // side.
        float d = c - start;
        if (clockwise) d = -d;
        while (d < 0) d += 2 * pi;
        while (d >= 2 * pi) d -= 2 * pi;
        if (d > 0 && d < std::abs(sweep)) inside.push_back(d);
    }
    std::sort(inside.begin(), inside.end());
    for (float d : inside) angles.push_back(start + (clockwise ? -d : d));
    angles.push_back(start + sweep);
    std::vector<Pt> fan{{centre, uvOf(centre)}};
    for (float a : angles) {
        const Vector2 p = rimPoint(l, a);
        fan.push_back({p, uvOf(p)});
    }
    emit(cmd, fan, color, map);
}

} // namespace engine
