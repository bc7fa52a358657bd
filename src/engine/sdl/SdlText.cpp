/*
 * Turns blocks of styled text into SDL textures and keeps them for reuse by later frames. Render
 * builds a key from the block's content and returns the cached texture if there is one; otherwise
 * rasterise opens a font for each run, lets LayoutText place the segments using TtfMetrics, and
 * copies each rendered segment into one box-sized surface, which becomes the texture. Fonts and
 * textures are cached separately: Trim drops textures by age, while fonts stay open until
 * destruction. SDL_ttf starts and the font file is looked up on the first request for a font, not
 * at construction.
 */
#include "engine/sdl/SdlText.h"

#include "engine/render/TextLayout.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr const char* kFontFamily = "WenQuanYi Micro Hei";

// Measures with the fonts of a block's runs; a run whose font failed to open measures as the first.
class TtfMetrics : public TextMetrics {
public:
    explicit TtfMetrics(std::vector<TTF_Font*> fonts) : fonts_(std::move(fonts)) {}
    // Needs a non-null first font; rasterise checks that before it builds the metrics.
    TTF_Font* font(std::size_t run) const { return run < fonts_.size() && fonts_[run] ? fonts_[run] : fonts_[0]; }
    float Advance(std::size_t run, std::string_view text) const override {
        int w = 0, h = 0;
        // A string_view need not end in a zero byte, which TTF_SizeUTF8 relies on, hence the copy.
        const std::string z(text);
        return TTF_SizeUTF8(font(run), z.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
    }
    float LineSkip(std::size_t run) const override { return static_cast<float>(TTF_FontLineSkip(font(run))); }
    float Ascent(std::size_t run) const override { return static_cast<float>(TTF_FontAscent(font(run))); }

private:
    std::vector<TTF_Font*> fonts_;
};

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); }

// Multiplies a glyph surface's coverage by `alpha` (a colour tag's own alpha).
void scaleAlpha(SDL_Surface* glyphs, Uint8 alpha) {
    const SDL_PixelFormat* f = glyphs->format;
    // Surfaces that are not 32-bit with an alpha mask stay as they are, because the loop reads
    // each pixel as one Uint32.
    if (f->BytesPerPixel != 4 || f->Amask == 0 || SDL_LockSurface(glyphs) != 0) return;
    for (int y = 0; y < glyphs->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(glyphs->pixels) + static_cast<std::ptrdiff_t>(y) * glyphs->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
            const Uint32 a = (row[x] & f->Amask) >> f->Ashift;
            // Adding 127 rounds to nearest: coverage 200 with alpha 128 gives 25727 / 255 = 100.
            // Colour bits are kept.
            row[x] = (row[x] & ~f->Amask) | (((a * alpha + 127) / 255) << f->Ashift);
        }
    }
    SDL_UnlockSurface(glyphs);
}

} // namespace

// A non-empty environment value is returned without looking at the file; a bad path shows up only
// when font() tries to open it.
std::string SdlText::FindFontFile() {
    if (const char* env = std::getenv("POPGROVE_FONT"); env && *env) return env;
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
    // Both substitutions have to run before FcFontMatch. The match is the closest font fontconfig
    // has, so it can belong to another family.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match pattern, so it is copied into `file` before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {}

// The renderer must still be alive here, since its textures are destroyed first. Fonts are closed
// before TTF_Quit, which has to come last.
SdlText::~SdlText() {
    for (auto& [k, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (initialised_) TTF_Quit();
}

TTF_Font* SdlText::font(int pixelSize, bool bold) {
    if (!initialised_) {
        // Set before TTF_Init so that a failed start is neither repeated nor logged again;
        // fontFile_ then stays empty and later calls stop at the check below.
        initialised_ = true;
        if (TTF_Init() != 0) {
            spdlog::error("[render] SDL_ttf cannot start: {}; text is not drawn", TTF_GetError());
            return nullptr;
        }
        fontFile_ = FindFontFile();
        if (fontFile_.empty()) spdlog::error("[render] no font for '{}' (install fonts-wqy-microhei); text is not drawn", kFontFamily);
        else spdlog::debug("[render] text font {}", fontFile_);
    }
    if (fontFile_.empty()) return nullptr;
    // Clamped before the key is made, so sizes 600 and 512 share one font.
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::pair{pixelSize, bold};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(fontFile_.c_str(), pixelSize, 0);
    if (!f) spdlog::error("[render] cannot open font '{}': {}", fontFile_, TTF_GetError());
    else if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // A null is stored as well: a size and weight that failed to open is not tried again.
    fonts_[key] = f;
    return f;
}

SDL_Surface* SdlText::rasterise(const TextDraw& td) {
    std::vector<TTF_Font*> fonts;
    for (const TextRun& r : td.runs) fonts.push_back(font(static_cast<int>(std::lround(r.size > 0 ? r.size : td.pixelSize)), td.bold || r.bold));
    // Only the first run's font is essential; later runs without one borrow it through
    // TtfMetrics::font.
    if (fonts.empty() || !fonts[0]) return nullptr;
    const TtfMetrics metrics(std::move(fonts));
    const TextLayout layout = LayoutText(td, metrics);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, layout.boxWidth, layout.boxHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    for (const TextSegment& seg : layout.segments) {
        // Glyphs are rendered opaque, and the segment's own alpha is applied afterwards by
        // scaleAlpha.
        const SDL_Color color{channel(seg.color.r), channel(seg.color.g), channel(seg.color.b), 255};
        const std::uint8_t alpha = channel(seg.color.a);
        if (alpha == 0) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(metrics.font(seg.run), seg.text.c_str(), color);
        if (!glyphs) continue;
        if (alpha < 255) scaleAlpha(glyphs, alpha);
        // Copy, not blend: blending onto the transparent box would darken the glyph edges.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_Rect dst{static_cast<int>(std::lround(seg.x)), static_cast<int>(std::lround(seg.top)), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, surface, &dst);
        SDL_FreeSurface(glyphs);
    }
    return surface;
}

SDL_Texture* SdlText::Render(const TextDraw& td, std::uint64_t frame) {
    if (td.runs.empty()) return nullptr;
    std::string key = fmt::format("{}|{}|{}|{}{}{}{}", td.pixelSize, td.boxWidth, td.boxHeight, static_cast<int>(td.alignment),
                                  td.wrap ? "w" : "n", td.bold ? "b" : "r", td.lineSpacing);
    for (const auto& r : td.runs)
        key += fmt::format("|{},{},{},{},{}{}:{}", r.color.r, r.color.g, r.color.b, r.color.a, r.bold ? "b" : "", r.size, r.text);
    // Creates an empty entry for a new key. If rasterising fails it stays null, so the next call
    // with the same block tries again.
    Cached& c = cache_[key];
    c.lastUsed = frame;
    if (c.texture) return c.texture;
    SDL_Surface* surface = rasterise(td);
    if (!surface) return nullptr;
    c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (c.texture) {
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    }
    return c.texture;
}

void SdlText::Trim(std::uint64_t frame, int frames) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The subtraction is unsigned, so `frame` must not be behind any lastUsed. With frame 200
        // and a limit of 120, an entry last used at 80 stays and one from 79 goes.
        if (frame - it->second.lastUsed > static_cast<std::uint64_t>(frames)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
