// Text drawn with its colour's alpha: a fade from opaque to transparent, and colour tags that carry
// their own alpha. Pixels are read back from SDL's software renderer.
#include "engine/ui/UiFixture.h"

#include "engine/headless/HeadlessRenderer.h"
#include "engine/ui/Text.h"

#include <SDL.h>

using namespace engine;

namespace {

// The brightest channel value in a region (the text is white on the dark clear colour).
int brightest(const SDL_Surface* s, int x0, int y0, int x1, int y1) {
    int best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            best = std::max({best, int(p[0]), int(p[1]), int(p[2])});
        }
    return best;
}

class TextAlpha : public UiTest {
protected:
    Text* MakeText(const char* content) {
        GameObject* canvas = MakeCanvas();
        auto* t = MakeRect(canvas, "label", {0, 0}, {600, 200})->AddComponent<Text>();
        t->text = content;
        t->fontSize = 80;
        t->color = {1, 1, 1, 1};
        return t;
    }
    int Brightest() {
        EXPECT_TRUE(renderer.RenderFrame());
        return brightest(renderer.surface(), 120, 430, 420, 530);
    }
    HeadlessRenderer renderer;
};

} // namespace

TEST_F(TextAlpha, TheTextsAlphaFadesIt) {
    Text* t = MakeText("淡出 fade");
    const int opaque = Brightest();
    ASSERT_GT(opaque, 240) << "no text drawn (is a CJK font installed?)";
    t->color.a = 0.5f;
    const int half = Brightest();
    EXPECT_GT(half, 100);
    EXPECT_LT(half, 180);
    t->color.a = 0;
    EXPECT_LT(Brightest(), 60) << "a fully transparent colour draws nothing";
}

TEST_F(TextAlpha, ColourTagsKeepTheirOwnAlpha) {
    Text* t = MakeText("<color=#FFFFFF00>隐形</color>");
    EXPECT_LT(Brightest(), 60);
    t->text = "<color=#FFFFFF80>半透明</color>";
    const int half = Brightest();
    EXPECT_GT(half, 100);
    EXPECT_LT(half, 180);
}
