// Headless frames of what the effects need from the renderer: additive glows, "visible outside
// mask" sprites, and sprites hung under a canvas drawn with it. Pixels are read back from SDL's
// software renderer; each test also leaves its picture in the test output folder.
#include "engine/ui/UiFixture.h"

#include "engine/headless/HeadlessRenderer.h"
#include "engine/prefab/ParticleRuntime.h"
#include "engine/prefab/PrefabData.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/DrawSync.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

Color32 pixel(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool near(Color32 a, Color32 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult looks(const SDL_Surface* s, int x, int y, Color32 want) {
    const Color32 got = pixel(s, x, y);
    if (near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
                                         << int(got.b) << "; expected " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

SpriteRef solid(Color32 c, float unitsWide) {
    return Sprite::Create(std::make_shared<Texture2D>(4, 4, c), 4 / unitsWide);
}

SpriteRenderer* square(const char* name, Color32 c, float units, Vector3 at, int order, GameObject* parent = nullptr) {
    auto* sr = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
    sr->sprite = solid(c, units);
    sr->sortingOrder = order;
    sr->gameObject()->SetPosition(at);
    return sr;
}

// A mask over x in [-1, 1] (world units), y in [-1, 1]: the left half of a 2 × 2 square at the origin
// is inside it when the mask is moved left by one unit.
SpriteMask* leftMask() {
    auto* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    mask->sprite = solid({255, 255, 255, 255}, 2);
    mask->gameObject()->localPosition = {-1, 0, 0};
    return mask;
}

} // namespace

class EffectsDraw : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->orthographicSize = 4.8f;  // 100 px per unit on 540 × 960; world (0, 0) at pixel (270, 480)
    }
    const SDL_Surface* Render(const std::string& name) {
        std::filesystem::create_directories(POPGROVE_TEST_OUTPUT);
        EXPECT_TRUE(renderer.Screenshot(std::string(POPGROVE_TEST_OUTPUT) + "/" + name + ".png"));
        return renderer.surface();
    }
    Camera* camera = nullptr;
    HeadlessRenderer renderer;
};

TEST_F(EffectsDraw, AdditiveGlowBrightensWhatIsUnder) {
    const Color32 grey{80, 80, 80, 255};
    square("ground", grey, 5, {0, 0, 0}, 0);
    // The same colour, added on the left and laid over on the right.
    auto* glow = square("glow", {255, 255, 255, 255}, 1, {-1.5f, 0, 0}, 1);
    glow->color = {0.5f, 0.25f, 1, 1};
    glow->blendMode = SpriteBlendMode::Additive;
    auto* plain = square("plain", {255, 255, 255, 255}, 1, {1.5f, 0, 0}, 1);
    plain->color = glow->color;
    // Half transparent: half its light.
    auto* faint = square("faint", {255, 255, 255, 255}, 1, {0, 1.5f, 0}, 1);
    faint->color = {0.5f, 0.5f, 0.5f, 0.5f};
    faint->blendMode = SpriteBlendMode::Additive;
    // Glow over nothing but the clear colour still adds to it.
    auto* outside = square("outside", {255, 255, 255, 255}, 1, {0, 3.5f, 0}, 1);
    outside->color = {0.25f, 0.25f, 0.25f, 1};
    outside->blendMode = SpriteBlendMode::Additive;

    const SDL_Surface* s = Render("additive");
    const Color32 clear = camera->backgroundColor;
    EXPECT_TRUE(looks(s, 120, 480, {208, 144, 255, 255}));
    EXPECT_TRUE(looks(s, 420, 480, {128, 64, 255, 255}));
    EXPECT_TRUE(looks(s, 270, 330, {144, 144, 144, 255}));
    EXPECT_TRUE(looks(s, 270, 130, {static_cast<std::uint8_t>(clear.r + 64), static_cast<std::uint8_t>(clear.g + 64),
                                    static_cast<std::uint8_t>(clear.b + 64), 255}));
    EXPECT_TRUE(looks(s, 270, 480, grey));  // between the two, untouched

    // A glow drawn inside the board mask adds its light inside only, in the same frame as the
    // alpha-blended masked sprites next to it.
    glow->gameObject()->SetPosition({0, 0, 0});
    glow->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* inner = square("inner", {200, 20, 20, 255}, 1, {-0.5f, -1.5f, 0}, 2);
    inner->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    leftMask()->gameObject()->localScale = {1, 2, 1};
    s = Render("additive_masked");
    EXPECT_TRUE(looks(s, 230, 480, {208, 144, 255, 255}));  // inside the mask
    EXPECT_TRUE(looks(s, 310, 480, grey));                  // outside: no light
    EXPECT_TRUE(looks(s, 230, 630, {200, 20, 20, 255}));
    EXPECT_TRUE(looks(s, 310, 630, grey));
}

TEST_F(EffectsDraw, OutsideMaskSpriteIsHiddenInsideAndShownOutside) {
    const Color32 red{230, 20, 20, 255}, green{20, 200, 40, 255};
    auto* outside = square("outside", red, 2, {0, 0, 0}, 0);
    outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // Drawn right after it, on the same spot: the other half of the picture.
    auto* inside = square("inside", green, 2, {0, 0, 0}, 1);
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SpriteMask* mask = leftMask();

    const SDL_Surface* s = Render("outside_mask");
    EXPECT_TRUE(looks(s, 220, 480, green));  // inside the mask
    EXPECT_TRUE(looks(s, 320, 480, red));    // outside
    EXPECT_TRUE(looks(s, 120, 480, camera->backgroundColor));  // mask alone draws nothing

    // With no mask at all, nothing is inside and everything outside.
    mask->SetEnabled(false);
    s = Render("outside_mask_none");
    EXPECT_TRUE(looks(s, 220, 480, red));
    EXPECT_TRUE(looks(s, 320, 480, red));

    // Mask pixels below 0.2 alpha do not count as mask.
    mask->SetEnabled(true);
    mask->sprite = solid({255, 255, 255, 40}, 2);
    s = Render("outside_mask_faint");
    EXPECT_TRUE(looks(s, 220, 480, red));
}

TEST_F(EffectsDraw, SpriteUnderCanvasDrawsWithTheCanvas) {
    const Color32 blue{30, 60, 200, 255}, red{230, 20, 20, 255}, yellow{240, 220, 30, 255};
    GameObject* ui = MakeCanvas(0);
    auto* bg = MakeRect(ui, "bg", {}, {2000, 4000})->AddComponent<Image>();
    bg->color = Color{30 / 255.0f, 60 / 255.0f, 200 / 255.0f, 1};
    // An effect hung under the canvas, placed in world units as the pool does.
    auto* fx = square("fx", red, 2, {1, 0, 0}, 20, ui);
    const Vector3 canvasScale = ui->lossyScale();
    fx->gameObject()->localScale = {1 / canvasScale.x, 1 / canvasScale.y, 1};
    // A world sprite at the same place stays under the interface whatever its order.
    square("world", yellow, 4, {1, 0, 0}, 1000);

    const SDL_Surface* s = Render("canvas_sprite");
    EXPECT_TRUE(looks(s, 370, 480, red));  // world (1, 0)
    EXPECT_TRUE(looks(s, 490, 480, blue));  // beyond the sprite's right edge (x = 2)
    EXPECT_TRUE(looks(s, 100, 100, blue));

    // Below order 0 it goes under the canvas's own graphics.
    fx->sortingOrder = -1;
    s = Render("canvas_sprite_below");
    EXPECT_TRUE(looks(s, 370, 480, blue));

    // A canvas sorted above hides it whatever its own order; sorted below, it does not.
    fx->sortingOrder = 500;
    GameObject* top = MakeCanvas(1);
    auto* cover = MakeRect(top, "cover", {270, 0}, {540, 4000})->AddComponent<Image>();
    cover->color = Color{240 / 255.0f, 220 / 255.0f, 30 / 255.0f, 1};
    s = Render("canvas_sprite_covered");
    EXPECT_TRUE(looks(s, 370, 480, yellow));
    top->GetComponent<Canvas>()->sortingOrder = -1;
    s = Render("canvas_sprite_over_lower");
    EXPECT_TRUE(looks(s, 370, 480, red));

    // Under a nested overriding canvas it sorts with that one.
    GameObject* popup = MakeRect(ui, "popup", {}, {100, 100});
    auto* popupCanvas = popup->AddComponent<Canvas>();
    popupCanvas->overrideSorting = true;
    popupCanvas->sortingOrder = -5;
    fx->gameObject()->SetParent(popup, true);
    s = Render("canvas_sprite_nested");
    EXPECT_TRUE(looks(s, 370, 480, blue));  // popup draws before the root canvas's background
    popupCanvas->sortingOrder = 5;
    s = Render("canvas_sprite_nested_top");
    EXPECT_TRUE(looks(s, 370, 480, red));
}

TEST_F(EffectsDraw, PrefabLayersCarryBlendAndMask) {
    std::string error;
    auto asset = prefab::ParsePrefab(R"({"format": "popgrove.prefab", "version": 1, "name": "t", "poolItem": null,
        "root": {"name": "root", "children": [
          {"name": "glow", "sprite": {"key": null, "blend": "add", "mask": "outside"}},
          {"name": "cut", "sprite": {"key": null, "mask": "inside"}},
          {"name": "sparks", "emitters": [{"name": "s", "sprite": "fx_spark", "blend": "add", "burst": 3,
                                          "lifetime": [1, 1], "colors": [[1, 1, 1, 1]]}],
           "trail": {"sprite": "fx_trail", "blend": "add", "time": 1, "minVertexDistance": 0.01}}]}})",
                                     error);
    ASSERT_TRUE(asset) << error;
    GameObject* go = prefab::Prefabs::Instantiate(std::make_shared<const prefab::PrefabAsset>(std::move(*asset)), nullptr, {});
    ASSERT_TRUE(go);
    auto* glow = go->FindChild("glow")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(glow->blendMode, SpriteBlendMode::Additive);
    EXPECT_EQ(glow->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    auto* cut = go->FindChild("cut")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(cut->blendMode, SpriteBlendMode::Alpha);
    EXPECT_EQ(cut->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);

    // Particles and trail segments are sprite objects of their own: they take the layer's blend.
    GameObject* sparks = go->FindChild("sparks");
    for (int i = 0; i < 4; ++i) {
        sparks->localPosition = {0.1f * static_cast<float>(i), 0, 0};
        Frames(1);
    }
    DrawSync::RunPending();  // what a drawn frame lays out
    int particles = 0, segments = 0;
    for (std::size_t i = 0; i < sparks->childCount(); ++i) {
        GameObject* holder = sparks->GetChild(i);
        for (std::size_t j = 0; j < holder->childCount(); ++j) {
            auto* sr = holder->GetChild(j)->GetComponent<SpriteRenderer>();
            ASSERT_TRUE(sr);
            EXPECT_EQ(sr->blendMode, SpriteBlendMode::Additive) << holder->name();
            (holder->name().rfind(prefab::ParticleRuntime::kHolderPrefix, 0) == 0 ? particles : segments)++;
        }
    }
    EXPECT_EQ(particles, 3);
    EXPECT_GE(segments, 2);
}
