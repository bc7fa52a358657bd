// Rect layout, rich text, fill/slice geometry, draw order and the animator: what the renderer and
// the UI build on, checked without a renderer.
#include "engine/ui/UiFixture.h"

#include "engine/render/Animator.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Geometry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>

using namespace engine;

TEST(RichText, RunsAndTags) {
    const Color white{1, 1, 1, 1};
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, Color>> runs;
    };
    // Tags that are malformed or unmatched stay in the text as typed, so a stray '<' never loses
    // characters. A six-digit colour is opaque; in an eight-digit one the last pair is alpha, 0x80
    // giving 128/255.
    const Case cases[] = {
        {"plain", {{"plain", white}}},
        {"再得<color=#FEF27B>30</color>元", {{"再得", white}, {"30", {0xFE / 255.0f, 0xF2 / 255.0f, 0x7B / 255.0f, 1}}, {"元", white}}},
        {"<color=#FF000080>a</color>", {{"a", {1, 0, 0, 128 / 255.0f}}}},
        {"a<b", {{"a<b", white}}},                                  // not a tag: literal
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", white}}},  // bad colour: literal
        {"x</color>", {{"x</color>", white}}},                      // unmatched close: literal
    };
    for (const auto& c : cases) {
        const auto runs = ParseRichText(c.text, white);
        // Fatal on purpose: the loop below indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
            EXPECT_NEAR(runs[i].color.r, c.runs[i].second.r, 1e-4) << c.text;
            EXPECT_NEAR(runs[i].color.a, c.runs[i].second.a, 1e-4) << c.text;
        }
    }
    // Nested tags of different kinds are removed together and the text inside them is kept.
    EXPECT_EQ(StripRichText("仅差<color=#FEF27B><b>0.01</b></color>元即可提现"), "仅差0.01元即可提现");
    const auto sized = ParseRichText("<size=20>s</size>n", white);
    ASSERT_EQ(sized.size(), 2u);
    EXPECT_EQ(sized[0].size, 20);
    // Size 0 marks a run that no size tag covers, and the size ends with its closing tag.
    EXPECT_EQ(sized[1].size, 0);
}

class RectLayout : public UiTest {};

TEST_F(RectLayout, AnchorsOffsetsAndStretch) {
    GameObject* canvas = MakeCanvas();
    // 540×960 screen: the canvas is the 1080×1920 reference frame.
    const Rect root = canvas->GetComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(root.width, 1080);
    EXPECT_FLOAT_EQ(root.height, 1920);

    GameObject* panel = MakeRect(canvas, "panel", {0, 0}, {0, 0});
    auto* rt = panel->GetComponent<RectTransform>();
    // Once stretched, the rect is the parent's less its offsets: 1080 - 20 - 20 = 1040 wide and
    // 1920 - 40 - 40 = 1840 high. The upper offsets are negative because they point inwards from
    // the top-right corner.
    rt->Stretch();
    rt->SetOffsetMin({20, 40});
    rt->SetOffsetMax({-20, -40});
    UiSystem::Refresh(panel);
    EXPECT_FLOAT_EQ(rt->rect().width, 1040);
    EXPECT_FLOAT_EQ(rt->rect().height, 1840);

    // Top-right corner anchor with a pivot at the top-right.
    GameObject* badge = MakeRect(panel, "badge", {-10, -10}, {100, 50});
    auto* b = badge->GetComponent<RectTransform>();
    // With anchors and pivot all at (1, 1), the position (-10, -10) is the distance from the
    // panel's top-right corner to the badge's own, whatever the badge's size.
    b->anchorMin = b->anchorMax = b->pivot = {1, 1};
    UiSystem::Refresh(badge);
    Vector3 corners[4];
    b->GetWorldCorners(corners);
    // World units: 100 canvas units per unit at the default camera (size 9.6 → 1920 units tall).
    EXPECT_NEAR(corners[2].x, (540 - 20 - 10) / 100.0f, 1e-4);
    // Corner 2 is the top-right one. From the canvas centre it is 960 up, less the panel's inset
    // of 40 and the badge's 10: 910 units, or 9.1 in the world.
    EXPECT_NEAR(corners[2].y, (960 - 40 - 10) / 100.0f, 1e-4);

    // A wider screen keeps the whole reference height and gains width.
    Screen::SetSize(1200, 960);
    // At 960 px high the canvas keeps 2 units per pixel, so 1200 px across become 2400 units.
    UiSystem::LayoutAll();
    EXPECT_FLOAT_EQ(canvas->GetComponent<RectTransform>()->rect().height, 1920);
    EXPECT_FLOAT_EQ(canvas->GetComponent<RectTransform>()->rect().width, 2400);
}

TEST_F(RectLayout, TweensAndWorldPlacementSurviveLayout) {
    GameObject* canvas = MakeCanvas();
    GameObject* holder = MakeRect(canvas, "holder", {0, 0}, {200, 100});
    Tweens::LocalMoveY(holder, 100, 0.5f).SetEase(Ease::Linear);
    // 40 frames are about 0.67 s, past the end of the 0.5 s tween, so the target is reached before
    // layout runs.
    Frames(40);
    UiSystem::LayoutAll();
    // The tween writes the local position directly. Layout must take that value over into the
    // anchored position and not put the old one back.
    EXPECT_NEAR(holder->localPosition.y, 100, 1e-3);
    EXPECT_NEAR(holder->GetComponent<RectTransform>()->anchoredPosition().y, 100, 1e-3);

    // Placed at a world point, it stays there through layout passes.
    holder->SetPosition({1.5f, -2, 0});
    UiSystem::LayoutAll();
    // A second pass, because an error in converting between world and anchored position would add
    // up and show as drift.
    UiSystem::LayoutAll();
    EXPECT_NEAR(holder->position().x, 1.5f, 1e-4);
    EXPECT_NEAR(holder->position().y, -2, 1e-4);
}

TEST(Geometry, FilledAndSlicedShapes) {
    // No transform, so vertices stay in the rect's own coordinates and areas can be compared with
    // its width times height.
    const auto identity = [](Vector2 p) { return p; };
    auto area = [](const DrawCommand& c) {
        double a = 0;
        // Adding 2 to i, not subtracting it from the unsigned size, keeps the loop from running
        // when there are no indices, as an amount of 0 may give.
        for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
            const Vector2 p = c.vertices[c.indices[i]].position, q = c.vertices[c.indices[i + 1]].position,
                          r = c.vertices[c.indices[i + 2]].position;
            // The absolute value is taken per triangle, so the winding does not matter.
            // Overlapping triangles count twice and would show as too large an area.
            a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
        return a;
    };
    const Rect r{0, 0, 100, 50};
    for (float amount : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.8f, 1.0f}) {
        for (int method : {0, 1, 2}) {
            DrawCommand c;
            AppendFilled(c, r, method, 0, amount, true, Color32{}, identity);
            // An empty or full radial fill does not enter here: at 0 and 1 its area is exact as
            // well, and the proportional check below covers it.
            if (method == 2 && amount > 0 && amount < 1) {
                // Radial: the swept area of a rectangle is not proportional, but grows with the fill
                // and is half at one half.
                if (amount == 0.5f) {
                    EXPECT_NEAR(area(c), 2500, 1);
                }
            } else {
                // The rect measures 100 x 50 = 5000, so an amount of 0.25 must cover 1250.
                EXPECT_NEAR(area(c), 5000 * amount, 1) << method << " " << amount;
            }
        }
    }
    DrawCommand slow, fast;
    AppendFilled(slow, r, 2, 0, 0.3f, true, Color32{}, identity);
    AppendFilled(fast, r, 2, 0, 0.7f, true, Color32{}, identity);
    // The general radial case is checked by order only: 0.7 must cover more than 0.3.
    EXPECT_LT(area(slow), area(fast));

    // 9-slice: nine quads tile the rect, the corners keep their size.
    DrawCommand sliced;
    AppendSliced(sliced, {0, 0, 300, 120}, {20, 20, 20, 20}, {0.2f, 0.2f, 0.2f, 0.2f}, Color32{}, identity);
    // Nine quads of four vertices each. Neighbours do not share vertices, since this is a plain 9
    // x 4.
    EXPECT_EQ(sliced.vertices.size(), 36u);
    EXPECT_NEAR(area(sliced), 300 * 120, 1);
    EXPECT_FLOAT_EQ(sliced.vertices[2].position.x, 20);  // first corner's top-right
    EXPECT_FLOAT_EQ(sliced.vertices[2].position.y, 20);
}

class Drawing : public UiTest {};

TEST_F(Drawing, LayersOrdersAndHierarchy) {
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(8, 8, Color32{255, 0, 0, 255}));
    auto makeSprite = [&](const char* name, int layer, int order) {
        auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingLayer = layer;
        sr->sortingOrder = order;
        return sr;
    };
    // Orders are chosen to contradict the layers: back has order 100 and low has -1, yet back must
    // come first because its layer does. Within a layer the lower order is drawn earlier.
    auto* high = makeSprite("high", kLayerDefault, 5);
    auto* low = makeSprite("low", kLayerDefault, -1);
    auto* back = makeSprite("back", kLayerBackground, 100);
    GameObject* ui = MakeCanvas(0);
    GameObject* bg = MakeCanvas(0);
    bg->GetComponent<Canvas>()->sortingLayer = kLayerBackground;
    bg->GetComponent<Canvas>()->sortingOrder = -5;

    std::vector<DrawItem> items;
    CollectDrawItems(items);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].canvas, bg->GetComponent<Canvas>());
    EXPECT_EQ(items[1].sprite, back);
    EXPECT_EQ(items[2].sprite, low);
    EXPECT_EQ(items[3].sprite, high);
    // The UI canvas has order 0 and still follows the sprite of order 5, so the order number alone
    // does not decide.
    EXPECT_EQ(items[4].canvas, ui->GetComponent<Canvas>());

    // Inside a canvas: later siblings over earlier, children over parents; an overriding nested
    // canvas sorts on its own.
    GameObject* a = MakeRect(ui, "a", {}, {10, 10});
    a->AddComponent<Image>();
    GameObject* child = MakeRect(a, "child", {}, {10, 10});
    child->AddComponent<Image>();
    GameObject* b = MakeRect(ui, "b", {}, {10, 10});
    b->AddComponent<Image>();
    GameObject* popup = MakeRect(ui, "popup", {}, {10, 10});
    auto* popupCanvas = popup->AddComponent<Canvas>();
    popupCanvas->overrideSorting = true;
    popupCanvas->sortingOrder = 10;
    popup->AddComponent<Image>();
    std::vector<const Graphic*> graphics;
    CollectCanvasGraphics(*ui->GetComponent<Canvas>(), graphics);
    // Three, not four: popup's image belongs to popup's own canvas, which overrides sorting and is
    // collected as a separate draw item.
    ASSERT_EQ(graphics.size(), 3u);
    EXPECT_EQ(graphics[0]->gameObject(), a);
    // Depth first: child comes right after its parent a and before b, the next sibling of a.
    EXPECT_EQ(graphics[1]->gameObject(), child);
    EXPECT_EQ(graphics[2]->gameObject(), b);
    CollectDrawItems(items);
    EXPECT_EQ(items.back().canvas, popupCanvas);

    // Inactive objects draw nothing.
    high->gameObject()->SetActive(false);
    DrawList list;
    BuildDrawList(list);
    // Two sprites and four images. The hidden sprite gives nothing, and the background canvas
    // gives no command either, because it has no graphic although it is a draw item.
    EXPECT_EQ(list.commands.size(), 2u + 4u);  // low, back, and a, child, b, popup
}

// The UI ray cast finds canvases from the list of canvases instead of walking the scene: it must
// list exactly the canvases of the draw order, in the same order, however the tree is set.
TEST_F(Drawing, CanvasItemsAreTheCanvasesOfTheDrawOrder) {
    GameObject* first = MakeCanvas(0);
    GameObject* second = MakeCanvas(0);  // same order: the scene order decides
    GameObject* nested = MakeRect(first, "nested", {}, {10, 10});
    // Does not override sorting, unlike popup and twin, so its place depends on the canvas above
    // it.
    nested->AddComponent<Canvas>();
    GameObject* popup = MakeRect(second, "popup", {}, {10, 10});
    auto* popupCanvas = popup->AddComponent<Canvas>();
    popupCanvas->overrideSorting = true;
    GameObject* twin = MakeRect(second, "twin", {}, {10, 10});
    auto* twinA = twin->AddComponent<Canvas>();
    auto* twinB = twin->AddComponent<Canvas>();
    // Two overriding canvases on one object with equal orders: the object's place in the scene
    // cannot separate them, so both lists must break the tie in the same way.
    twinA->overrideSorting = twinB->overrideSorting = true;
    GameObject* world = GameObject::Create("world");
    auto* sr = world->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(std::make_shared<Texture2D>(4, 4));
    GameObject* worldCanvas = MakeCanvas(0);
    // A canvas below an object that has none, so it can be hidden through an ancestor that no
    // canvas list contains.
    worldCanvas->SetParent(world);

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other: each one changes the tree the previous ones left. Moving or
    // removing a step changes what the later ones test; hiding world, for instance, is undone by
    // the step after it.
    const std::vector<Step> steps = {
        {"as built", [] {}},
        {"same orders tie", [&] { popupCanvas->sortingOrder = 0; }},
        {"root canvas disabled: the nested one lists", [&] { first->GetComponent<Canvas>()->SetEnabled(false); }},
        {"override turned off", [&] { popupCanvas->overrideSorting = false; }},
        {"second moved first", [&] { second->SetAsFirstSibling(); }},
        {"sibling order", [&] { twin->SetAsFirstSibling(); }},
        {"an ancestor hidden", [&] { world->SetActive(false); }},
        {"an ancestor shown", [&] { world->SetActive(true); }},
        {"a canvas moved under another", [&] { worldCanvas->SetParent(nested); }},
        {"being destroyed", [&] { GameObject::Destroy(second); }},
    };
    for (const auto& step : steps) {
        // No frame runs between the change and the comparison, so both collectors must cope with
        // the tree exactly as the change left it, also right after Destroy.
        step.change();
        std::vector<DrawItem> all, canvases;
        CollectDrawItems(all);
        CollectCanvasItems(canvases);
        // The full walk of the scene is the reference. With its sprites filtered out it must give
        // the same canvases in the same sequence, so a wrong order fails just like a missing
        // canvas.
        std::vector<const Canvas*> expected, got;
        for (const auto& item : all)
            if (item.canvas) expected.push_back(item.canvas);
        for (const auto& item : canvases) got.push_back(item.canvas);
        EXPECT_EQ(got, expected) << step.what;
    }
}

TEST_F(Drawing, SpriteGeometryFollowsCameraAndPivot) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;  // 960 px tall: 100 px per unit
    // Camera and sprite both stand at x = 1, so the sprite's pivot lands on the centre of the
    // 540x960 screen, (270, 480). Ignoring the camera's position would put it 100 px to the right.
    camera->gameObject()->localPosition = {1, 0, 0};
    auto texture = std::make_shared<Texture2D>(128, 128);
    auto* sr = GameObject::Create("cell")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(texture, 128, {0, 0});  // 1×1 unit, pivot bottom-left
    sr->gameObject()->localPosition = {1, 0, 0};
    DrawList list;
    BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& v = list.commands[0].vertices;
    EXPECT_FLOAT_EQ(v[0].position.x, 270);  // bottom-left at the screen centre
    EXPECT_FLOAT_EQ(v[0].position.y, 480);
    EXPECT_FLOAT_EQ(v[2].position.x, 370);
    // Screen y grows downwards while world y grows upwards: the corner one unit higher is at 480 -
    // 100 = 380.
    EXPECT_FLOAT_EQ(v[2].position.y, 380);
    EXPECT_FLOAT_EQ(v[2].uv.x, 1);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0);  // top of the picture
    // The way back for the same corner: x = 1 + (370 - 270) / 100 = 2 and y = (480 - 380) / 100 =
    // 1.
    const Vector3 world = camera->ScreenToWorldPoint({370, 380});
    EXPECT_NEAR(world.x, 2, 1e-5);
    EXPECT_NEAR(world.y, 1, 1e-5);
}

TEST_F(Drawing, AnimatorStatesPlayTracks) {
    auto* o = GameObject::Create("ele");
    auto* sr = o->AddComponent<SpriteRenderer>();
    auto* anim = o->AddComponent<Animator>();
    AnimationClip scale;
    scale.length = 0.5f;
    // The empty path addresses the animator's own object. Keys are pairs of time and value, so the
    // scale grows from 0 to 1 in half a second.
    scale.tracks.push_back({"", AnimProperty::Scale, {{{0, 0}, {0.5f, 1}}}});
    AnimationClip blink;
    blink.length = 1;
    blink.loop = true;
    blink.tracks.push_back({"", AnimProperty::Alpha, {{{0, 1}, {0.5f, 0}, {1, 1}}}});
    anim->AddState("ele_scale", scale);
    anim->AddState("ele_idle", blink);
    anim->Play("ele_scale");
    // Play applies the first key at once. Otherwise the object would be seen at full size until
    // the next frame.
    EXPECT_FLOAT_EQ(o->localScale.x, 0);
    // 15 frames are 0.25 s, half of the clip, so the scale is about 0.5.
    Frames(15);
    EXPECT_NEAR(o->localScale.x, 0.5f, 0.02f);
    Frames(30);
    EXPECT_FLOAT_EQ(o->localScale.x, 1);  // held at the end
    anim->Play("ele_idle");
    Frames(90);  // 1.5 s into a 1 s loop
    // 1.5 s wraps to 0.5 s, where alpha is 0. Alpha changes by about 0.033 per frame there, so the
    // tolerance allows for one frame of difference.
    EXPECT_NEAR(sr->color.a, 0, 0.05f);
    anim->Play("no_such_state");
    // Playing an unknown state is ignored: the current one stays and is not cleared.
    EXPECT_EQ(anim->currentState(), "ele_idle");
}
