// Headless frames through SDL's software renderer: a toast over the puzzle background with its
// Chinese text really drawn, and sprite masks clipping "visible inside mask" sprites.
#include "engine/ui/UiFixture.h"

#include "engine/headless/HeadlessRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/overlay/TipsView.h"
#include "shell/view/UIMgr.h"

#include <SDL.h>

using namespace engine;

namespace {

Color32 pixel(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Bright, unsaturated pixels inside a box: the toast's white text on its dark panel.
int whitePixels(const SDL_Surface* s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32 c = pixel(s, x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++n;
        }
    return n;
}

} // namespace

class Headless : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AssetCatalogue::Get().Load();
    }
    void TearDown() override {
        UiTest::TearDown();
        AssetCatalogue::Get().Clear();
    }
    HeadlessRenderer renderer;
};

TEST_F(Headless, ToastOverThePuzzleBackground) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    shell::UIMgr* ui = shell::UIMgr::CreateForScene(camera);
    ASSERT_TRUE(ui->LoadBG(0));
    auto* tips = ui->ShowTips("闯关成功");
    ASSERT_TRUE(tips);
    const std::string file = std::string(POPGROVE_TEST_OUTPUT) + "/toast.png";
    ASSERT_TRUE(renderer.Screenshot(file));
    ASSERT_TRUE(std::filesystem::file_size(file) > 10000);  // a real picture, not a blank frame
    const SDL_Surface* s = renderer.surface();
    ASSERT_EQ(s->w, 540);
    ASSERT_EQ(s->h, 960);

    // The background covers the frame: no pixel of the camera's clear colour in the corners.
    const Color32 clear = camera->backgroundColor;
    for (auto [x, y] : {std::pair{5, 5}, {534, 5}, {5, 954}, {534, 954}}) EXPECT_NE(pixel(s, x, y), clear);
    // The toast panel (760 × 120 reference px → 380 × 60 at the centre) holds the text's pixels.
    const int withText = whitePixels(s, 150, 455, 390, 505);
    tips->tx_tips->text.clear();
    renderer.RenderFrame();
    const int withoutText = whitePixels(s, 150, 455, 390, 505);
    EXPECT_GT(withText, 300) << "no text drawn";
    EXPECT_LT(withoutText, 20);
    // The text is centred: its pixels sit on both sides of the middle.
    tips->tx_tips->text = "闯关成功";
    renderer.RenderFrame();
    EXPECT_GT(whitePixels(s, 200, 455, 270, 505), 50);
    EXPECT_GT(whitePixels(s, 270, 455, 340, 505), 50);
}

TEST_F(Headless, SpriteMaskClipsMaskedSprites) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;  // 100 px per unit on 540×960
    // A 2×2-unit red square, visible only inside the mask; a mask covering only its left half.
    auto red = std::make_shared<Texture2D>(4, 4, Color32{230, 20, 20, 255});
    auto* sq = GameObject::Create("square")->AddComponent<SpriteRenderer>();
    sq->sprite = Sprite::Create(red, 2);
    sq->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto maskPixels = std::make_shared<Texture2D>(2, 1);
    maskPixels->SetPixel32(0, 0, {255, 255, 255, 255});  // written pixel by pixel, like the board mask
    maskPixels->filterMode = FilterMode::Point;
    maskPixels->Apply();
    auto* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Create(maskPixels, 1);  // 2×1 units
    mask->gameObject()->localScale = {1, 2, 1};
    // An unmasked sprite beside it draws as usual.
    auto* free = GameObject::Create("free")->AddComponent<SpriteRenderer>();
    free->sprite = Sprite::Create(red, 4);
    free->gameObject()->localPosition = {-2, 3, 0};

    ASSERT_TRUE(renderer.RenderFrame());
    const SDL_Surface* s = renderer.surface();
    const Color32 clear = camera->backgroundColor;
    EXPECT_EQ(pixel(s, 220, 480).r, 230);  // left half of the square: inside the mask
    EXPECT_EQ(pixel(s, 320, 480), clear);  // right half: clipped
    EXPECT_EQ(pixel(s, 70, 180).r, 230);   // the free sprite
    // The mask follows its texture's pixels once applied.
    maskPixels->SetPixel32(1, 0, {255, 255, 255, 255});
    maskPixels->Apply();
    renderer.RenderFrame();
    EXPECT_EQ(pixel(s, 320, 480).r, 230);
    std::filesystem::create_directories(POPGROVE_TEST_OUTPUT);
}
