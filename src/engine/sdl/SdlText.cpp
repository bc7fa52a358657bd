#include "engine/sdl/SdlText.h"

#include <fontconfig/fontconfig.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr const char* kFontFamily = "WenQuanYi Micro Hei";

std::size_t codePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 6) return 2;
    if ((lead >> 4) == 14) return 3;
    if ((lead >> 3) == 30) return 4;
    return 1;
}

// One laid-out piece: a code point or a Latin word, with its run's style.
struct Piece {
    std::string text;
    std::size_t run = 0;
    float width = 0;
    bool space = false, newline = false;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0, height = 0, ascent = 0;
};

} // namespace

std::string SdlText::FindFontFile() {
    if (const char* env = std::getenv("POPGROVE_FONT"); env && *env) return env;
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlText::~SdlText() {
    for (auto& [k, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (initialised_) TTF_Quit();
}

TTF_Font* SdlText::font(int pixelSize, bool bold) {
    if (!initialised_) {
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
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::pair{pixelSize, bold};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(fontFile_.c_str(), pixelSize, 0);
    if (!f) spdlog::error("[render] cannot open font '{}': {}", fontFile_, TTF_GetError());
    else if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_[key] = f;
    return f;
}

SDL_Surface* SdlText::rasterise(const TextDraw& td) {
    const int boxW = std::max(1, static_cast<int>(std::ceil(td.boxWidth)));
    const int boxH = std::max(1, static_cast<int>(std::ceil(td.boxHeight)));
    auto runFont = [&](std::size_t run) {
        const TextRun& r = td.runs[run];
        const float px = r.size > 0 ? r.size : td.pixelSize;
        return font(static_cast<int>(std::lround(px)), td.bold || r.bold);
    };
    if (!runFont(0)) return nullptr;

    // Pieces: Latin words stay whole, every other code point stands alone.
    std::vector<Piece> pieces;
    for (std::size_t ri = 0; ri < td.runs.size(); ++ri) {
        const std::string& s = td.runs[ri].text;
        for (std::size_t i = 0; i < s.size();) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c == '\n') {
                pieces.push_back({"", ri, 0, false, true});
                ++i;
            } else if (c == ' ') {
                pieces.push_back({" ", ri, 0, true, false});
                ++i;
            } else if (c < 0x80) {
                std::size_t j = i;
                while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80 && s[j] != ' ' && s[j] != '\n') ++j;
                pieces.push_back({s.substr(i, j - i), ri, 0, false, false});
                i = j;
            } else {
                const std::size_t n = std::min(codePointLength(c), s.size() - i);
                pieces.push_back({s.substr(i, n), ri, 0, false, false});
                i += n;
            }
        }
    }
    for (auto& p : pieces) {
        int w = 0, h = 0;
        if (!p.newline && TTF_SizeUTF8(runFont(p.run), p.text.c_str(), &w, &h) == 0) p.width = static_cast<float>(w);
    }

    std::vector<Line> lines(1);
    auto place = [&](Piece p) {
        Line& line = lines.back();
        if (p.space && line.pieces.empty() && lines.size() > 1) return;  // no leading space after a wrap
        line.width += p.width;
        line.pieces.push_back(std::move(p));
    };
    for (auto& p : pieces) {
        if (p.newline) {
            lines.emplace_back();
            continue;
        }
        if (td.wrap && !lines.back().pieces.empty() && lines.back().width + p.width > static_cast<float>(boxW) && !p.space) {
            lines.emplace_back();
        }
        // A word wider than the whole box breaks by character.
        if (td.wrap && p.width > static_cast<float>(boxW) && p.text.size() > 1) {
            for (std::size_t i = 0; i < p.text.size(); ++i) {
                Piece one{p.text.substr(i, 1), p.run, 0, false, false};
                int w = 0, h = 0;
                TTF_SizeUTF8(runFont(p.run), one.text.c_str(), &w, &h);
                one.width = static_cast<float>(w);
                if (!lines.back().pieces.empty() && lines.back().width + one.width > static_cast<float>(boxW)) lines.emplace_back();
                place(std::move(one));
            }
            continue;
        }
        place(std::move(p));
    }
    float total = 0;
    const float baseSkip = static_cast<float>(TTF_FontLineSkip(runFont(0)));
    for (auto& line : lines) {
        line.height = baseSkip;
        line.ascent = static_cast<float>(TTF_FontAscent(runFont(0)));
        for (auto& p : line.pieces) {
            TTF_Font* f = runFont(p.run);
            line.height = std::max(line.height, static_cast<float>(TTF_FontLineSkip(f)));
            line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(f)));
        }
        line.height *= td.lineSpacing;
        while (!line.pieces.empty() && line.pieces.back().space) line.width -= line.pieces.back().width, line.pieces.pop_back();
        total += line.height;
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    const int a = static_cast<int>(td.alignment);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = row == 0 ? 0 : row == 1 ? (static_cast<float>(boxH) - total) / 2 : static_cast<float>(boxH) - total;
    for (const auto& line : lines) {
        float x = column == 0 ? 0 : column == 1 ? (static_cast<float>(boxW) - line.width) / 2 : static_cast<float>(boxW) - line.width;
        for (std::size_t i = 0; i < line.pieces.size();) {
            // Consecutive pieces of one run render together (keeps kerning inside words).
            std::string segment;
            float width = 0;
            const std::size_t run = line.pieces[i].run;
            for (; i < line.pieces.size() && line.pieces[i].run == run; ++i) segment += line.pieces[i].text, width += line.pieces[i].width;
            TTF_Font* f = runFont(run);
            const Color& c = td.runs[run].color;
            const SDL_Color color{static_cast<Uint8>(std::clamp(c.r, 0.0f, 1.0f) * 255), static_cast<Uint8>(std::clamp(c.g, 0.0f, 1.0f) * 255),
                                  static_cast<Uint8>(std::clamp(c.b, 0.0f, 1.0f) * 255), 255};
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, segment.c_str(), color)) {
                // Copy, not blend: blending onto the transparent box would darken the glyph edges.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y + line.ascent - static_cast<float>(TTF_FontAscent(f)))),
                             glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, surface, &dst);
                SDL_FreeSurface(glyphs);
            }
            x += width;
        }
        y += line.height;
    }
    return surface;
}

SDL_Texture* SdlText::Render(const TextDraw& td, std::uint64_t frame) {
    if (td.runs.empty()) return nullptr;
    std::string key = std::to_string(td.pixelSize) + '|' + std::to_string(td.boxWidth) + '|' + std::to_string(td.boxHeight) + '|' +
                      std::to_string(static_cast<int>(td.alignment)) + (td.wrap ? "w" : "n") + (td.bold ? "b" : "r") +
                      std::to_string(td.lineSpacing);
    for (const auto& r : td.runs)
        key += '|' + std::to_string(r.color.r) + ',' + std::to_string(r.color.g) + ',' + std::to_string(r.color.b) + ',' +
               (r.bold ? "b" : "") + std::to_string(r.size) + ':' + r.text;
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
        if (frame - it->second.lastUsed > static_cast<std::uint64_t>(frames)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
