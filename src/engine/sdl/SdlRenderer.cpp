/*
 * Draws a frame's command list through an SDL_Renderer, and saves the renderer's picture as a PNG.
 * Render clears the target and walks the commands in order: unmasked ones go to drawCommand,
 * masked ones in runs to drawMaskedRun. drawGeometry finds the texture, then blits upright quads
 * through copyQuad or sends triangles to SDL. Textures live in three caches, for files, in-memory
 * pictures and scaled copies; the frame counter stamps the last two so that unused entries can be
 * dropped. Software renderers take separate paths for scaling and for large triangles.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/sdl/SdlText.h"
#include "engine/storage/AtomicFile.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// SDL refuses a whole batch when one uv strays outside 0..1, even by a rounding error.
float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

SDL_Vertex toSdl(const DrawVertex& v) {
    return SDL_Vertex{{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {unit(v.uv.x), unit(v.uv.y)}};
}

// NOTE: SDL 2.26's software rasteriser overflows (and crashes) on textured triangles much larger
// than ~512 px. Triangles are cut into a barycentric grid of pieces at most kMaxEdge px long; the
// two halves of a rectangle share their longest edge (the diagonal), so they cut it alike.
constexpr float kMaxEdge = 256;

// Blends three corners by weights that add up to 1; c gets what a and b leave. Colours are rounded
// rather than truncated, so three equal corners keep their colour, and uvs are clamped again
// because the sums can stray past the range.
SDL_Vertex mix(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float wa, float wb) {
    const float wc = 1 - wa - wb;
    auto ch = [&](Uint8 x, Uint8 y, Uint8 z) { return static_cast<Uint8>(std::lround(x * wa + y * wb + z * wc)); };
    return SDL_Vertex{{a.position.x * wa + b.position.x * wb + c.position.x * wc, a.position.y * wa + b.position.y * wb + c.position.y * wc},
                      {ch(a.color.r, b.color.r, c.color.r), ch(a.color.g, b.color.g, c.color.g), ch(a.color.b, b.color.b, c.color.b),
                       ch(a.color.a, b.color.a, c.color.a)},
                      {unit(a.tex_coord.x * wa + b.tex_coord.x * wb + c.tex_coord.x * wc),
                       unit(a.tex_coord.y * wa + b.tex_coord.y * wb + c.tex_coord.y * wc)}};
}

// Appends the triangle as n × n smaller ones, three vertices each and without indices. A longest
// edge of 600 px gives n = 3 and so nine pieces, with edges of at most 200 px.
void subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out) {
    auto len = [](const SDL_Vertex& p, const SDL_Vertex& q) { return std::hypot(p.position.x - q.position.x, p.position.y - q.position.y); };
    const float longest = std::max({len(a, b), len(b, c), len(c, a)});
    const int n = std::max(1, static_cast<int>(std::ceil(longest / kMaxEdge)));
    if (n == 1) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const float step = 1.0f / static_cast<float>(n);
    // Grid point (i, j) lies i steps from a towards b and j steps towards c: (0, 0) is a, (n, 0)
    // is b and (0, n) is c.
    auto at = [&](int i, int j) { return mix(a, b, c, 1 - static_cast<float>(i + j) * step, static_cast<float>(i) * step); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i + j < n; ++i) {
            out.insert(out.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
            // The second, inverted piece of a grid cell exists only where the cell does not touch
            // the edge from b to c. For n = 3 that makes six upright pieces and three inverted
            // ones.
            if (i + j + 1 < n) out.insert(out.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(std::make_unique<SdlText>(renderer)) {
    SDL_RendererInfo info{};
    // A renderer that cannot be queried counts as software, which keeps it off the custom blend
    // modes and large triangles.
    software_ = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // dst × src alpha (a layer masked by a coverage texture); premultiplied source over dst; and
    // premultiplied light added to dst, keeping its alpha.
    multiply_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                           SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    overPremultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    addPremultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    // Composing a blend mode does not tell whether the renderer supports it; setting it on a
    // texture does. All three must be accepted, because the layer path for masked runs needs the
    // multiply and one of the other two.
    if (SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
        customBlend_ = !software_ && SDL_SetTextureBlendMode(probe, multiply_) == 0 &&
                       SDL_SetTextureBlendMode(probe, overPremultiplied_) == 0 && SDL_SetTextureBlendMode(probe, addPremultiplied_) == 0;
        SDL_DestroyTexture(probe);
    }
}

// The renderer is not destroyed here and must still exist at this point, since the textures belong
// to it.
SdlRenderer::~SdlRenderer() {
    for (auto& [k, c] : scaled_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    if (layer_) SDL_DestroyTexture(layer_);
    for (auto& [k, c] : files_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : runtime_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

// Returns the GPU copy of an in-memory picture, uploading it only when it is new or its version
// has moved. The source is held weakly, so the cache does not keep a picture alive.
SDL_Texture* SdlRenderer::textureForRuntime(const std::shared_ptr<Texture2D>& texture) {
    Cached& c = runtime_[texture.get()];
    if (c.source.lock() != texture) {  // a new texture at a reused address
        if (c.texture) SDL_DestroyTexture(c.texture);
        c = Cached{};
        c.source = texture;
    }
    c.lastUsed = frame_;
    // A changed filterMode alone does not get past this line; it takes effect at the next upload.
    if (c.texture && c.version == texture->version()) return c.texture;
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width(),
                                      texture->height());
        if (!c.texture) {
            spdlog::error("[render] cannot create a {}x{} texture: {}", texture->width(), texture->height(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(c.texture, texture->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Row 0 is the bottom row: upload from the top down.
    const int w = texture->width(), h = texture->height();
    // Row y lands in row h - 1 - y: with four rows, row 0 becomes row 3, the last one SDL draws.
    std::vector<Color32> flipped(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(texture->pixels().begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                    flipped.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
    SDL_UpdateTexture(c.texture, nullptr, flipped.data(), w * 4);
    c.version = texture->version();
    return c.texture;
}

// Finds the texture for a sprite: in-memory pictures go through the versioned cache, files are
// loaded once and kept until the renderer is destroyed. The result is borrowed, and may be null
// for a missing sprite or a failed creation.
SDL_Texture* SdlRenderer::textureFor(const SpriteRef& sprite) {
    if (!sprite) return nullptr;
    if (sprite->texture) return textureForRuntime(sprite->texture);
    const std::string key = sprite->file.string();
    auto it = files_.find(key);
    if (it == files_.end()) {
        Cached c;
        c.texture = IMG_LoadTexture(renderer_, key.c_str());
        if (!c.texture) {
            spdlog::warn("[render] cannot decode '{}' ({}): drawing a placeholder", key, IMG_GetError());
        } else {
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
        }
        // A failed load is stored too, so the file is neither opened nor logged again; its draws
        // use the placeholder instead.
        it = files_.emplace(key, c).first;
    }
    if (!it->second.texture) return textureForRuntime(AssetCatalogue::Placeholder(sprite->key)->texture);
    return it->second.texture;
}

// Loads a file sprite ahead of its first draw by filling the file cache. In-memory pictures are
// skipped, as their upload depends on their version when drawn.
void SdlRenderer::Decode(const SpriteRef& sprite) {
    if (sprite && !sprite->texture) textureFor(sprite);
}

// An unrotated quad as AppendQuad emits it (bottom-left, top-left, top-right, bottom-right; one
// colour) is copied with the renderer's blitters, far faster in software than a triangle fill.
bool SdlRenderer::isAlignedQuad(const DrawVertex* v, const int* indices, int base) {
    const int pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    if (!std::equal(pattern, pattern + 6, indices)) return false;
    constexpr float eps = 1e-3f;
    auto same = [](float a, float b) { return std::abs(a - b) < eps; };
    if (!same(v[0].position.x, v[1].position.x) || !same(v[2].position.x, v[3].position.x) ||
        !same(v[0].position.y, v[3].position.y) || !same(v[1].position.y, v[2].position.y) || !same(v[0].uv.x, v[1].uv.x) ||
        !same(v[2].uv.x, v[3].uv.x) || !same(v[0].uv.y, v[3].uv.y) || !same(v[1].uv.y, v[2].uv.y))
        return false;
    // A blit takes one tint for the whole quad, so corners of different colours need the triangle
    // path.
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    return true;
}

// The software renderer's scaled, blended blits cost several times its unscaled ones; a picture
// drawn again at the same size (every cell of a board, frame after frame) is scaled once into a
// copy of that size and blitted unscaled from then on.
SDL_Texture* SdlRenderer::prescaled(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
    // The tint is not part of the key: the copy is made untinted, so differently coloured draws
    // can share it.
    const ScaledKey key{texture, src.x, src.y, src.w, src.h, w, h};
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        // At the limit the caller gets null and scales directly in this frame; a later frame can
        // still make the copy. This spreads the cost when many new sizes appear at once.
        if (scaledThisFrame_ >= kMaxScaledPerFrame) return nullptr;
        ++scaledThisFrame_;
        Cached c;
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (c.texture) {
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            Uint8 r = 255, g = 255, b = 255, a = 255;
            SDL_GetTextureBlendMode(texture, &mode);
            SDL_GetTextureColorMod(texture, &r, &g, &b);
            SDL_GetTextureAlphaMod(texture, &a);
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, c.texture);
            // Raw pixels are wanted here: blending would mix them with the new target's undefined
            // content, and a tint left on the texture would be baked into the copy.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_RenderCopy(renderer_, texture, &src, nullptr);
            // The target in force may be an off-screen one for a masked run, so it is put back
            // rather than reset to the window.
            SDL_SetRenderTarget(renderer_, previous);
            SDL_SetTextureBlendMode(texture, mode);
            SDL_SetTextureColorMod(texture, r, g, b);
            SDL_SetTextureAlphaMod(texture, a);
        }
        it = scaled_.emplace(key, c).first;
    }
    // A copy that could not be created is stamped as well, so it is not retried every frame while
    // it is still asked for.
    it->second.lastUsed = frame_;
    return it->second.texture;
}

// Draws one upright quad as a rectangle copy, reading opposite corners v[0] and v[2] for its
// extent. Expects isAlignedQuad to have accepted it, and the blend mode to be set already.
void SdlRenderer::copyQuad(SDL_Texture* texture, const DrawVertex* v, bool fromFile) {
    const SDL_FRect dst{std::min(v[0].position.x, v[2].position.x), std::min(v[0].position.y, v[2].position.y),
                        std::abs(v[2].position.x - v[0].position.x), std::abs(v[2].position.y - v[0].position.y)};
    if (dst.w <= 0 || dst.h <= 0) return;
    const Color32 c = v[0].color;
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Screen x grows with u unless flipped; screen y grows downwards with v unless flipped.
    const bool flipX = (v[2].position.x - v[0].position.x) * (v[2].uv.x - v[0].uv.x) < 0;
    // An upright picture has v[0] at the bottom with the larger y and the larger v: from y 100, v
    // 1 to y 50, v 0 both differences are negative, their product is positive and nothing is
    // flipped.
    const bool flipY = (v[1].position.y - v[0].position.y) * (v[1].uv.y - v[0].uv.y) < 0;
    const float u0 = std::clamp(std::min(v[0].uv.x, v[2].uv.x), 0.0f, 1.0f), u1 = std::clamp(std::max(v[0].uv.x, v[2].uv.x), 0.0f, 1.0f);
    const float t0 = std::clamp(std::min(v[0].uv.y, v[1].uv.y), 0.0f, 1.0f), t1 = std::clamp(std::max(v[0].uv.y, v[1].uv.y), 0.0f, 1.0f);
    // The source is in whole texels and at least one wide and high, so a uv range narrower than a
    // texel still samples something: u 0.25 to 0.25 on 64 texels gives column 16, width 1.
    const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))), static_cast<int>(std::lround(t0 * static_cast<float>(th))),
                       std::max(1, static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw)))),
                       std::max(1, static_cast<int>(std::lround((t1 - t0) * static_cast<float>(th))))};
    // Edges rounded, not origin and size apart: quads that share an edge (the pieces of a sliced
    // image) then meet without a gap or an overlap at any scale.
    const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
    // For a quad from 10.4 to 30.8 the edges round to 10 and 31, so w is 21 and a neighbour
    // starting at 30.8 begins at 31. Rounding the size 20.4 by itself would end at 30 and leave a
    // gap.
    const int w = static_cast<int>(std::lround(dst.x + dst.w)) - x0, h = static_cast<int>(std::lround(dst.y + dst.h)) - y0;
    // Only file pictures qualify: an in-memory one is updated within the same SDL texture, which
    // would leave its scaled copies out of date. Flipped quads are left out because the copy is
    // blitted without a flip.
    if (software_ && fromFile && !flipX && !flipY) {
        // A quad already at source size is an unscaled blit, so a copy would gain nothing; the
        // edge limit bounds the memory one copy can take.
        if ((w != src.w || h != src.h) && w > 0 && h > 0 && w <= kMaxScaledEdge && h <= kMaxScaledEdge) {
            if (SDL_Texture* copy = prescaled(texture, src, w, h)) {
                SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
                // drawGeometry set this draw's blend mode on the original, so the copy has to take
                // it over along with the tint.
                SDL_GetTextureBlendMode(texture, &mode);
                SDL_SetTextureBlendMode(copy, mode);
                SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(copy, c.a);
                const SDL_Rect at{x0, y0, w, h};
                SDL_RenderCopy(renderer_, copy, nullptr, &at);
                return;
            }
        }
    }
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Other renderers keep the fractional rectangle; the software one gets the rounded edges
    // computed above.
    if (!software_) {
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else if (w > 0 && h > 0) {
        const SDL_Rect at{x0, y0, w, h};
        SDL_RenderCopyEx(renderer_, texture, &src, &at, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    // The texture is shared between commands, so the tint is taken off again.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// Draws one command with its blend mode. The renderer's own mode affects only untextured fills,
// and goes back to normal blending afterwards because the other drawing code counts on that.
void SdlRenderer::drawCommand(const DrawCommand& cmd) {
    if (cmd.vertices.empty()) return;
    if (cmd.blend == DrawBlend::Alpha) {
        drawGeometry(cmd, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
    drawGeometry(cmd, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawGeometry(const DrawCommand& cmd, SDL_BlendMode mode) {
    SDL_Texture* texture = nullptr;
    if (cmd.text) {
        texture = text_->Render(*cmd.text, frame_);
        // Without this return the null texture would mean an untextured command, and a solid
        // rectangle would appear in place of the text.
        if (!texture) return;
    } else if (cmd.texture) {
        texture = textureFor(cmd.texture);
        if (!texture) return;
    }
    // Textures are shared between commands: every draw sets the mode it needs.
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    // Four vertices and six indices per quad: nine quads, for instance, have 36 vertices and 54
    // indices. The counts only suggest quads; isAlignedQuad checks the index pattern itself.
    if (cmd.vertices.size() % 4 == 0 && cmd.indices.size() == cmd.vertices.size() / 4 * 6) {
        // Quads from AppendQuad/AppendSliced: blit the aligned ones, triangulate the rest.
        bool aligned = true;
        // One quad that is not upright sends the whole command to the triangle path, so a command
        // is never split between the two.
        for (std::size_t q = 0; q < cmd.vertices.size() && aligned; q += 4)
            aligned = isAlignedQuad(&cmd.vertices[q], &cmd.indices[q / 4 * 6], static_cast<int>(q));
        if (aligned) {
            const bool fromFile = cmd.texture && !cmd.texture->texture && !cmd.text;
            for (std::size_t q = 0; q < cmd.vertices.size(); q += 4) copyQuad(texture, &cmd.vertices[q], fromFile);
            return;
        }
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(cmd.vertices.size());
    for (const auto& v : cmd.vertices) vertices.push_back(toSdl(v));
    if (!software_) {
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), cmd.indices.data(),
                           static_cast<int>(cmd.indices.size()));
        return;
    }
    // The pieces have vertices of their own, so they are drawn without indices. An incomplete
    // triple at the end of the index list is dropped.
    std::vector<SDL_Vertex> pieces;
    pieces.reserve(cmd.indices.size());
    for (std::size_t i = 0; i + 2 < cmd.indices.size(); i += 3)
        subdivide(vertices[static_cast<std::size_t>(cmd.indices[i])], vertices[static_cast<std::size_t>(cmd.indices[i + 1])],
                  vertices[static_cast<std::size_t>(cmd.indices[i + 2])], pieces);
    SDL_RenderGeometry(renderer_, texture, pieces.data(), static_cast<int>(pieces.size()), nullptr, 0);
}

// Draws one frame into the current target; presenting it is left to the caller. The counter moves
// first, so everything used below is stamped with this frame.
void SdlRenderer::Render(const DrawList& list) {
    ++frame_;
    scaledThisFrame_ = 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 0; i < list.commands.size();) {
        const DrawCommand& first = list.commands[i];
        if (first.mask == DrawMask::None) {
            drawCommand(list.commands[i++]);
            continue;
        }
        // A run shares one mask interaction and one blend mode: it is composed in one piece.
        std::size_t end = i;
        // Only neighbours are joined, which keeps the drawing order: two inside-alpha commands
        // followed by an inside-additive one make a run of two and a run of one.
        while (end < list.commands.size() && list.commands[end].mask == first.mask && list.commands[end].blend == first.blend)
            ++end;
        drawMaskedRun(list, i, end);
        i = end;
    }
    if (frame_ % 60 == 0) Trim();
    // Sizes seen only briefly (a scaling tween) go at once; a board's stay.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // Stamps never exceed the counter, so the unsigned difference cannot wrap. A copy last
        // used in frame 10 survives frame 12 and goes in frame 13.
        if (frame_ - it->second.lastUsed > 2) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

// Drops in-memory pictures whose source is gone or that went undrawn for more than the given
// number of frames; one drawn again later is simply uploaded anew. File textures stay. Pointers
// from textureFor must not be kept across this call.
void SdlRenderer::Trim(int frames) {
    text_->Trim(frame_, frames);

    for (auto it = runtime_.begin(); it != runtime_.end();) {
        if (it->second.source.expired() || frame_ - it->second.lastUsed > static_cast<std::uint64_t>(frames)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = runtime_.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads back the current render target and writes it to a temporary file first, so a failed encode
// leaves an existing picture alone. The width and height must match the renderer's output: the
// null rectangle asks for all of it, whatever the surface can hold.
bool SaveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& file) {
    std::string error;
    const auto target = ResolveWriteTarget(file, error);
    if (!target) {
        spdlog::error("[render] cannot write the screenshot '{}': {}", file, error);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    // Taken at once, because later SDL calls may replace the message.
    if (!ok) error = SDL_GetError();
    std::filesystem::path temp;
    const int fd = ok ? CreateTempBeside(*target, temp, error) : -1;
    ok = ok && fd >= 0;
    if (ok) {
        FILE* out = ::fdopen(fd, "wb");
        // SDL_FALSE leaves the stream open when the wrapper closes, so it is closed separately
        // below.
        SDL_RWops* rw = out ? SDL_RWFromFP(out, SDL_FALSE) : nullptr;
        ok = rw && IMG_SavePNG_RW(surface, rw, 0) == 0;
        if (!ok) error = rw ? IMG_GetError() : "cannot open the temporary file";
        if (rw) SDL_RWclose(rw);
        // The descriptor outlives the stream so that CommitTemp can sync it.
        const int kept = ::dup(fd);
        // Closing the stream flushes its buffer and closes fd with it, so this must come before
        // CommitTemp. If no stream was opened, fd is still open and is closed directly.
        if (out) std::fclose(out);
        else ::close(fd);
        if (ok && kept >= 0) ok = CommitTemp(kept, temp, *target, error);
        else if (kept >= 0) ::close(kept);
        if (!ok) {
            std::error_code ec;
            // The error code overload keeps a failed removal from throwing, and the earlier error
            // is the one reported.
            std::filesystem::remove(temp, ec);
        }
    }
    SDL_FreeSurface(surface);
    if (!ok) spdlog::error("[render] cannot write the screenshot '{}': {}", file, error);
    return ok;
}

} // namespace engine
