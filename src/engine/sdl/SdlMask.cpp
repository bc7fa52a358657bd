// Masked runs ("visible inside/outside mask"). The masks' coverage (alpha >= 0.2 in the union of
// the frame's mask shapes) is worked out once for as long as the masks stay as they are — a level's
// board mask once per level — and kept in the form the renderer can use each frame:
// - renderers with custom blend modes (GL ones) draw the run into an off-screen layer, multiply
//   it by a coverage texture and compose the premultiplied layer onto the frame: no read-back;
// - the others (the software one) draw the run straight onto the frame once per rectangle of the
//   coverage, clipped to it: exact for a coverage made of a few rectangles (a board's cells);
// - a coverage too ragged for that is applied on the CPU to a read-back of the run.
#include "engine/sdl/SdlRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr std::uint8_t kCutoff = 51;  // 0.2 of full alpha
// Beyond this many rectangles, clipping costs more draw calls than composing on the CPU.
constexpr std::size_t kMaxClipRects = 256;

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

Box bounds(const DrawCommand& cmd, int outW, int outH) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& v : cmd.vertices) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    Box b;
    b.x = std::max(0, static_cast<int>(std::floor(x0)));
    b.y = std::max(0, static_cast<int>(std::floor(y0)));
    b.w = std::min(outW, static_cast<int>(std::ceil(x1))) - b.x;
    b.h = std::min(outH, static_cast<int>(std::ceil(y1))) - b.y;
    return b;
}

Box unite(const Box& a, const Box& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool overlaps(const Box& a, const SDL_Rect& r) {
    return a.x < r.x + r.w && r.x < a.x + a.w && a.y < r.y + r.h && r.y < a.y + a.h;
}

void hash(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

// Rectangles covering exactly the pixels where covered[] == want: runs of each row, merged with
// the same run of the rows above.
std::vector<SDL_Rect> rectangles(const std::vector<std::uint8_t>& covered, int w, int h, std::uint8_t want) {
    std::vector<SDL_Rect> done, open, next;
    for (int y = 0; y <= h; ++y) {
        next.clear();
        if (y < h) {
            const std::uint8_t* row = covered.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w;) {
                if (row[x] != want) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < w && row[x] == want) ++x;
                next.push_back({start, y, x - start, 1});
            }
        }
        // Runs are sorted by x in both lists: a run continues an open rectangle of the same span.
        std::size_t j = 0;
        for (auto& run : next) {
            while (j < open.size() && open[j].x < run.x) done.push_back(open[j++]);
            if (j < open.size() && open[j].x == run.x && open[j].w == run.w) {
                run.y = open[j].y;
                run.h = open[j].h + 1;
                ++j;
            }
        }
        while (j < open.size()) done.push_back(open[j++]);
        open.swap(next);
    }
    return done;
}

} // namespace

SdlRenderer::MaskCoverage::~MaskCoverage() { release(); }

void SdlRenderer::MaskCoverage::release() {
    for (SDL_Texture*& t : textures)
        if (t) SDL_DestroyTexture(t), t = nullptr;
}

// Draws into a fresh transparent target of the box's size and reads it back as RGBA bytes.
bool SdlRenderer::drawOffscreen(const SDL_Rect& box, std::vector<std::uint8_t>& pixels, const std::function<void()>& draw) {
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
    if (!target) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    draw();
    pixels.resize(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), box.w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    return ok;
}

DrawCommand SdlRenderer::shifted(const DrawCommand& cmd, int dx, int dy) {
    DrawCommand copy = cmd;
    for (auto& v : copy.vertices) v.position = {v.position.x - static_cast<float>(dx), v.position.y - static_cast<float>(dy)};
    return copy;
}

const SdlRenderer::MaskCoverage* SdlRenderer::coverageFor(const DrawList& list, int outW, int outH) {
    std::uint64_t key = 14695981039346656037ull;
    hash(key, &outW, sizeof outW);
    hash(key, &outH, sizeof outH);
    for (const auto& m : list.masks) {
        const Sprite* s = m.texture.get();
        hash(key, &s, sizeof s);
        if (s && s->texture) {
            const std::uint64_t version = s->texture->version();
            hash(key, &version, sizeof version);
        }
        hash(key, m.vertices.data(), m.vertices.size() * sizeof(DrawVertex));
        hash(key, m.indices.data(), m.indices.size() * sizeof(int));
    }
    MaskCoverage& c = coverage_;
    if (c.valid && c.key == key) return &c;
    c.release();
    c.valid = false;
    c.key = key;
    // Held so that no other sprite can take their addresses while the key names them.
    c.sprites.clear();
    for (const auto& m : list.masks) c.sprites.push_back(m.texture);

    std::vector<std::uint8_t> pixels;
    if (!drawOffscreen({0, 0, outW, outH}, pixels, [&] {
            for (const auto& m : list.masks) drawCommand(m);
        })) {
        spdlog::warn("[render] mask coverage failed: {}", SDL_GetError());
        return nullptr;
    }
    c.width = outW, c.height = outH;
    c.covered.assign(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH), 0);
    for (std::size_t i = 0; i < c.covered.size(); ++i) c.covered[i] = pixels[i * 4 + 3] >= kCutoff;
    if (customBlend_) {
        // White, opaque where the run may show: the inside texture, then the outside one.
        for (int inside = 0; inside < 2; ++inside) {
            for (std::size_t i = 0; i < c.covered.size(); ++i) {
                const bool show = (c.covered[i] != 0) == (inside == 0);
                std::memset(&pixels[i * 4], 255, 3);
                pixels[i * 4 + 3] = show ? 255 : 0;
            }
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, outW, outH);
            if (t) SDL_UpdateTexture(t, nullptr, pixels.data(), outW * 4);
            c.textures[static_cast<std::size_t>(inside)] = t;
        }
    } else {
        c.rects[0] = rectangles(c.covered, outW, outH, 1);
        c.rects[1] = rectangles(c.covered, outW, outH, 0);
    }
    c.valid = true;
    return &c;
}

void SdlRenderer::drawMaskedRun(const DrawList& list, std::size_t begin, std::size_t end) {
    const bool inside = list.commands[begin].mask == DrawMask::Inside;
    if (list.masks.empty()) {
        // Nothing is inside a mask that is not there; everything is outside it.
        if (!inside)
            for (std::size_t i = begin; i < end; ++i) drawCommand(list.commands[i]);
        return;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (outW <= 0 || outH <= 0) return;
    const MaskCoverage* coverage = coverageFor(list, outW, outH);
    if (!coverage) return;
    const std::size_t side = inside ? 0 : 1;
    if (customBlend_ && coverage->textures[side]) {
        drawMaskedOnLayer(list, begin, end, coverage->textures[side], outW, outH);
        return;
    }
    if (!customBlend_ && coverage->rects[side].size() <= kMaxClipRects) {
        std::vector<Box> boxes;
        for (std::size_t i = begin; i < end; ++i) boxes.push_back(bounds(list.commands[i], outW, outH));
        for (const SDL_Rect& r : coverage->rects[side]) {
            SDL_RenderSetClipRect(renderer_, &r);
            for (std::size_t i = begin; i < end; ++i)
                if (overlaps(boxes[i - begin], r)) drawCommand(list.commands[i]);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    drawMaskedOnCpu(list, begin, end, *coverage, inside, outW, outH);
}

void SdlRenderer::drawMaskedOnLayer(const DrawList& list, std::size_t begin, std::size_t end, SDL_Texture* coverage,
                                    int outW, int outH) {
    const bool additive = list.commands[begin].blend == DrawBlend::Additive;
    if (layer_ && (layerW_ != outW || layerH_ != outH)) SDL_DestroyTexture(layer_), layer_ = nullptr;
    if (!layer_) {
        layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, outW, outH);
        layerW_ = outW, layerH_ = outH;
        if (!layer_) return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, layer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Drawn onto transparent, the layer holds premultiplied colour (and, for light, alpha 0).
    for (std::size_t i = begin; i < end; ++i) drawCommand(list.commands[i]);
    SDL_SetTextureBlendMode(coverage, multiply_);
    SDL_RenderCopy(renderer_, coverage, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(layer_, additive ? addPremultiplied_ : overPremultiplied_);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
}

void SdlRenderer::drawMaskedOnCpu(const DrawList& list, std::size_t begin, std::size_t end, const MaskCoverage& coverage,
                                  bool inside, int outW, int outH) {
    const bool additive = list.commands[begin].blend == DrawBlend::Additive;
    Box box;
    for (std::size_t i = begin; i < end; ++i) box = unite(box, bounds(list.commands[i], outW, outH));
    if (box.w <= 0 || box.h <= 0) return;
    std::vector<std::uint8_t> content;
    if (!drawOffscreen({box.x, box.y, box.w, box.h}, content, [&] {
            for (std::size_t i = begin; i < end; ++i) drawCommand(shifted(list.commands[i], box.x, box.y));
        })) {
        spdlog::warn("[render] masked drawing failed: {}", SDL_GetError());
        return;
    }
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) {
            std::uint8_t* px = &content[(static_cast<std::size_t>(y) * box.w + x) * 4];
            const bool covered = coverage.covered[static_cast<std::size_t>(y + box.y) * coverage.width + (x + box.x)] != 0;
            if (covered != inside) {
                std::memset(px, 0, 4);
                continue;
            }
            if (additive) {
                // Adding to a transparent target kept alpha 0 and summed colour × alpha: add that as is.
                px[3] = 255;
                continue;
            }
            const std::uint8_t a = px[3];
            if (a == 0) continue;
            // Blending onto a transparent target left colour multiplied by alpha; undo it.
            for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(std::min(255, px[c] * 255 / a));
        }
    SDL_Texture* composed = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, box.w, box.h);
    if (!composed) return;
    SDL_UpdateTexture(composed, nullptr, content.data(), box.w * 4);
    SDL_SetTextureBlendMode(composed, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, composed, nullptr, &dst);
    SDL_DestroyTexture(composed);
}

} // namespace engine
