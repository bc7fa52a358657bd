// Masked runs: drawn into an off-screen target, then the masks' shapes into a second one; the run
// keeps its pixels only where a mask covers them (alpha >= 0.2) — or only where none does, for
// "visible outside mask" — clipped on the CPU so that renderers without custom blend modes (the
// software one) give the same result as the others. Additive runs add up their light off-screen and
// add it to the frame in one copy.
#include "engine/sdl/SdlRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

Box bounds(const std::vector<DrawCommand>& cmds, std::size_t begin, std::size_t end, int outW, int outH) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::size_t i = begin; i < end; ++i)
        for (const auto& v : cmds[i].vertices) {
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

// Draws into a fresh transparent target of the box's size and reads it back as RGBA bytes.
template <class DrawFn>
bool drawOffscreen(SDL_Renderer* r, const Box& box, std::vector<std::uint8_t>& pixels, DrawFn draw) {
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
    if (!target) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, target);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    draw();
    pixels.resize(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4);
    const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), box.w * 4) == 0;
    SDL_SetRenderTarget(r, previous);
    SDL_DestroyTexture(target);
    return ok;
}

} // namespace

void SdlRenderer::drawMaskedRun(const DrawList& list, std::size_t begin, std::size_t end) {
    const bool inside = list.commands[begin].mask == DrawMask::Inside;
    const bool additive = list.commands[begin].blend == DrawBlend::Additive;
    if (list.masks.empty()) {
        // Nothing is inside a mask that is not there; everything is outside it.
        if (!inside)
            for (std::size_t i = begin; i < end; ++i) drawCommand(list.commands[i]);
        return;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Box box = bounds(list.commands, begin, end, outW, outH);
    if (box.w <= 0 || box.h <= 0) return;
    auto shifted = [&](const DrawCommand& cmd) {
        DrawCommand copy = cmd;
        for (auto& v : copy.vertices) v.position = {v.position.x - static_cast<float>(box.x), v.position.y - static_cast<float>(box.y)};
        return copy;
    };
    std::vector<std::uint8_t> content, mask;
    const bool ok = drawOffscreen(renderer_, box, content, [&] {
        for (std::size_t i = begin; i < end; ++i) drawCommand(shifted(list.commands[i]));
    }) && drawOffscreen(renderer_, box, mask, [&] {
        for (const auto& m : list.masks) drawCommand(shifted(m));
    });
    if (!ok) {
        spdlog::warn("[render] masked drawing failed: {}", SDL_GetError());
        return;
    }
    constexpr std::uint8_t cutoff = 51;  // 0.2 of full alpha
    for (std::size_t i = 0; i < content.size(); i += 4) {
        const bool covered = mask[i + 3] >= cutoff;
        if (covered != inside) {
            content[i] = content[i + 1] = content[i + 2] = content[i + 3] = 0;
            continue;
        }
        if (additive) {
            // Adding to a transparent target kept alpha 0 and summed colour × alpha: add that as is.
            content[i + 3] = 255;
            continue;
        }
        const std::uint8_t a = content[i + 3];
        if (a == 0) continue;
        // Blending onto a transparent target left colour multiplied by alpha; undo it.
        for (int c = 0; c < 3; ++c) content[i + c] = static_cast<std::uint8_t>(std::min(255, content[i + c] * 255 / a));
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
