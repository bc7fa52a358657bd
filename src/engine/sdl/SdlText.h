// SdlText: text blocks rasterised with SDL2_ttf into cached textures. The font is the CJK face found
// through fontconfig ("WenQuanYi Micro Hei", face 0 of its collection), or $POPGROVE_FONT when set.
// Lines wrap at word boundaries for Latin text and at any character for CJK; lines past the box are
// cut. Without a usable font, text is not drawn (one log line).
#pragma once

#include "engine/render/DrawList.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>

namespace engine {

class SdlText {
public:
    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // The block's texture (box-sized), cached by content; null when there is no font.
    SDL_Texture* Render(const TextDraw& text, std::uint64_t frame);
    void Trim(std::uint64_t frame, int frames);

    // The font file fontconfig picks for the CJK family, or "" when none.
    static std::string FindFontFile();

private:
    TTF_Font* font(int pixelSize, bool bold);
    SDL_Surface* rasterise(const TextDraw& text);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    bool initialised_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::string, Cached> cache_;
};

} // namespace engine
