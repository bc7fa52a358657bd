#include "engine/sdl/SdlRenderer.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/sdl/SdlText.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <set>
#include <vector>

namespace engine {
namespace {

SDL_Vertex toSdl(const DrawVertex& v, float dx = 0, float dy = 0) {
    return SDL_Vertex{{v.position.x + dx, v.position.y + dy}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(std::make_unique<SdlText>(renderer)) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, c] : files_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : runtime_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

SDL_Texture* SdlRenderer::textureForRuntime(const std::shared_ptr<Texture2D>& texture) {
    Cached& c = runtime_[texture.get()];
    if (c.source.lock() != texture) {  // a new texture at a reused address
        if (c.texture) SDL_DestroyTexture(c.texture);
        c = Cached{};
        c.source = texture;
    }
    c.lastUsed = frame_;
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
    std::vector<Color32> flipped(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(texture->pixels().begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                    flipped.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
    SDL_UpdateTexture(c.texture, nullptr, flipped.data(), w * 4);
    c.version = texture->version();
    return c.texture;
}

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
        it = files_.emplace(key, c).first;
    }
    if (!it->second.texture) return textureForRuntime(AssetCatalogue::Placeholder(sprite->key)->texture);
    return it->second.texture;
}

void SdlRenderer::drawCommand(const DrawCommand& cmd) {
    if (cmd.vertices.empty()) return;
    SDL_Texture* texture = nullptr;
    if (cmd.text) {
        texture = text_->Render(*cmd.text, frame_);
        if (!texture) return;
    } else if (cmd.texture) {
        texture = textureFor(cmd.texture);
        if (!texture) return;
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(cmd.vertices.size());
    for (const auto& v : cmd.vertices) vertices.push_back(toSdl(v));
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), cmd.indices.data(),
                       static_cast<int>(cmd.indices.size()));
}

void SdlRenderer::Render(const DrawList& list) {
    ++frame_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 0; i < list.commands.size();) {
        if (!list.commands[i].masked) {
            drawCommand(list.commands[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < list.commands.size() && list.commands[end].masked) ++end;
        drawMaskedRun(list, i, end);
        i = end;
    }
    if (frame_ % 60 == 0) Trim();
}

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

bool SaveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    const std::string temp = file + ".tmp";
    ok = ok && IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        spdlog::error("[render] cannot write the screenshot '{}': {}", file, ec ? ec.message() : std::string(SDL_GetError()));
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace engine
