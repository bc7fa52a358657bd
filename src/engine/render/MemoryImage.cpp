#include "engine/render/MemoryImage.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

MemoryImageDecoder& MemoryImageDecoder::Fallback() {
    struct None final : MemoryImageDecoder {
        bool told = false;
        std::shared_ptr<Texture2D> Decode(std::string_view, std::string_view what) override {
            // The flag is set by the first call and lives in the one static object below, so later
            // failures stay silent for the rest of the process.
            if (!std::exchange(told, true))
                spdlog::warn("[engine] no picture decoder is installed; {} (and any later picture) is not shown", what);
            return nullptr;
        }
    };
    static None none;
    return none;
}

std::shared_ptr<Texture2D> RoundCut(const Texture2D& picture, int maxSide) {
    const int side = std::min(picture.width(), picture.height());
    // Never enlarges: a 300 x 200 picture with maxSide 128 gives side 200, n 128 and ox 50, while
    // a 60 x 60 one stays at 60.
    const int n = std::clamp(side, 1, std::max(maxSide, 1));
    const int ox = (picture.width() - side) / 2, oy = (picture.height() - side) / 2;
    auto out = std::make_shared<Texture2D>(n, n);
    const float radius = n / 2.0f;
    for (int dy = 0; dy < n; ++dy) {
        // Integer bounds of the source rows behind this output row. With side 200 and n 128, row 0
        // reads source row 0 and row 1 reads rows 1 and 2; neighbouring blocks meet without gap or
        // overlap.
        const int y0 = oy + dy * side / n, y1 = std::max(y0 + 1, oy + (dy + 1) * side / n);
        for (int dx = 0; dx < n; ++dx) {
            const int x0 = ox + dx * side / n, x1 = std::max(x0 + 1, ox + (dx + 1) * side / n);
            // Averaged with alpha as weight, so that transparent pixels lend no colour.
            double r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Color32 c = picture.GetPixel32(x, y);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            const double count = static_cast<double>((x1 - x0) * (y1 - y0));
            const float d = std::hypot(dx + 0.5f - radius, dy + 0.5f - radius);
            // Coverage by distance of the pixel's centre from the circle's: with radius 64 it is 1
            // up to 63.5, 0.5 at 64 and 0 from 64.5 on.
            const double edge = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (a <= 0 || edge <= 0) continue;
            auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            // Colour is divided by the summed alpha, but alpha by the pixel count: one opaque red
            // pixel among three transparent ones gives pure red at alpha 64. The edge scales alpha
            // alone.
            out->SetPixel32(dx, dy, {byte(r / a), byte(g / a), byte(b / a), byte(a / count * edge)});
        }
    }
    out->Apply();
    return out;
}

} // namespace engine
