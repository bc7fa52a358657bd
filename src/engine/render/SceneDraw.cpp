/*
 * Turns the live scene into a flat list of textured triangles in screen space. BuildDrawList first
 * brings pending state and layout up to date, then walks the collected items in order: a sprite
 * becomes one command, a canvas expands into the commands of its graphics. Masks go to a separate
 * list, gathered by a walk over the scene tree. Each append step builds a local rectangle and
 * passes it to the geometry functions with a mapper that applies the object's transform and then
 * the camera view.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawSync.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Geometry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {
namespace {

// Canvas units per world unit of a picture: interface art is placed in reference pixels.
constexpr float kCanvasUnitsPerSpriteUnit = 100;

// Keeps a copy of the view but only a raw pointer to the object, so the function must not outlive
// the object. Here it is used up within the append call it is made for.
LocalToScreen mapper(const GameObject* o, const CameraView& view) {
    return [o, view](Vector2 p) { return view.WorldToScreen(o->TransformPoint({p.x, p.y, 0})); };
}

// A pressed button darkens to 78% of its colour, with alpha unchanged so that it does not turn
// more transparent.
Color32 tinted(Color c, bool pressed) {
    if (pressed) c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
    return Color32::From(c);
}

// Pixel borders as fractions of the picture: 20 pixels of a 100 pixel width become 0.2. Sizes of 0
// count as 1 to avoid dividing by zero.
SpriteBorder uvBorder(const Sprite& s) {
    const float w = static_cast<float>(std::max(s.width, 1)), h = static_cast<float>(std::max(s.height, 1));
    return {s.border.left / w, s.border.bottom / h, s.border.right / w, s.border.top / h};
}

SpriteBorder scaled(const SpriteBorder& b, float k) { return {b.left * k, b.bottom * k, b.right * k, b.top * k}; }

void appendSprite(DrawList& list, const SpriteRenderer& sr, const CameraView& view) {
    const Sprite& s = *sr.sprite;
    DrawCommand cmd;
    cmd.texture = sr.sprite;
    cmd.mask = sr.maskInteraction == SpriteMaskInteraction::VisibleInsideMask    ? DrawMask::Inside
               : sr.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask ? DrawMask::Outside
                                                                                 : DrawMask::None;
    cmd.blend = sr.blendMode == SpriteBlendMode::Additive ? DrawBlend::Additive : DrawBlend::Alpha;
    // The renderer's own size counts in sliced mode even when the sprite has no border; the
    // picture is then simply stretched over it as a quad.
    const Vector2 size = sr.drawMode == SpriteDrawMode::Sliced ? sr.size : s.worldSize();
    // Places the pivot at the object's origin: a 2 x 1 sprite with pivot (0.5, 0.5) starts at (-1,
    // -0.5).
    const Rect local{-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y};
    const auto map = mapper(sr.gameObject(), view);
    const Color32 color = Color32::From(sr.color);
    // Dividing by ppu gives the border in world units, the unit of the local rectangle: 20 pixels
    // at 100 ppu are 0.2.
    if (sr.drawMode == SpriteDrawMode::Sliced && !s.border.empty())
        AppendSliced(cmd, local, scaled(s.border, 1 / s.ppu), uvBorder(s), color, map);
    else
        AppendQuad(cmd, local, {0, 0, 1, 1}, color, map);
    // Mirrors the picture coordinates and not the positions, so a flipped sprite keeps its
    // rectangle even when the pivot is off centre.
    if (sr.flipX || sr.flipY)
        for (auto& v : cmd.vertices) {
            if (sr.flipX) v.uv.x = 1 - v.uv.x;
            if (sr.flipY) v.uv.y = 1 - v.uv.y;
        }
    list.commands.push_back(std::move(cmd));
}

void appendMask(DrawList& list, const SpriteMask& mask, const CameraView& view) {
    const Sprite& s = *mask.sprite;
    DrawCommand cmd;
    cmd.texture = mask.sprite;
    const Vector2 size = s.worldSize();
    AppendQuad(cmd, {-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y}, {0, 0, 1, 1}, Color32{},
               mapper(mask.gameObject(), view));
    list.masks.push_back(std::move(cmd));
}

// Looks for the button on the graphic's own object only; a label on a child object does not darken
// with its parent's button.
bool pressedGraphic(const Graphic& g) {
    const auto* b = g.gameObject()->GetComponent<Button>();
    return b && b->isPressed();
}

void appendImage(DrawList& list, const Image& img, const Rect& rect, const LocalToScreen& map) {
    DrawCommand cmd;
    cmd.texture = img.sprite;
    const Color32 color = tinted(img.color, pressedGraphic(img));
    Rect r = rect;
    // Shrinks the rectangle around its centre to the picture's proportions, before any slicing or
    // filling. A 200 x 100 picture has aspect 2: in a 300 x 100 rectangle it gets width 200 and x
    // moves by 50; in a 100 x 100 one it gets height 50 and y moves by 25. The height checks keep
    // both divisions from a zero divisor.
    if (img.preserveAspect && img.sprite && img.sprite->height > 0 && r.height > 0) {
        const float aspect = static_cast<float>(img.sprite->width) / static_cast<float>(img.sprite->height);
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) / 2, r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) / 2, r.height = h;
        }
    }
    // Borders here are in canvas units: 20 pixels stay 20 at 100 ppu and become 10 at 200 ppu.
    if (img.type == ImageType::Sliced && img.sprite && !img.sprite->border.empty())
        AppendSliced(cmd, r, scaled(img.sprite->border, kCanvasUnitsPerSpriteUnit / img.sprite->ppu),
                     uvBorder(*img.sprite), color, map);
    else if (img.type == ImageType::Filled)
        AppendFilled(cmd, r, static_cast<int>(img.fillMethod), img.fillOrigin, img.fillAmount, img.fillClockwise, color,
                     map);
    else
        AppendQuad(cmd, r, {0, 0, 1, 1}, color, map);
    // A shape that yields no triangles adds no command.
    if (!cmd.vertices.empty()) list.commands.push_back(std::move(cmd));
}

void appendText(DrawList& list, const Text& t, const Rect& rect, const LocalToScreen& map) {
    if (t.text.empty() || rect.width <= 0 || rect.height <= 0) return;
    // The text's alpha fades the whole block (drawn with it, so a fade reuses the rasterised
    // block); colour tags keep their own alpha inside it.
    const std::uint8_t alpha = Color32::From(t.color).a;
    if (alpha == 0) return;
    DrawCommand cmd;
    AppendQuad(cmd, rect, {0, 0, 1, 1}, Color32{255, 255, 255, alpha}, map);
    // Relies on AppendQuad emitting bottom-left, top-left and top-right as its first three
    // vertices; another order there would give wrong scales here.
    const Vector2 tl = cmd.vertices[1].position, tr = cmd.vertices[2].position, bl = cmd.vertices[0].position;
    // Measures the scale on the mapped corners, so parent scales and the camera are included and a
    // rotation does not alter it. A 200 unit wide box that covers 100 pixels gives 0.5, and the
    // same factor vertically turns font size 40 into 20 pixels.
    const float pxPerUnitX = std::hypot(tr.x - tl.x, tr.y - tl.y) / rect.width;
    const float pxPerUnitY = std::hypot(tl.x - bl.x, tl.y - bl.y) / rect.height;
    // A box collapsed to a line or a point on the screen has no usable font size.
    if (pxPerUnitX <= 0 || pxPerUnitY <= 0) return;
    TextDraw td;
    // Runs start from the text's colour at full alpha because the block's alpha already sits in
    // the quad; passing it here too would apply the fade twice.
    td.runs = ParseRichText(t.text, {t.color.r, t.color.g, t.color.b, 1}, t.richText);
    // Only a positive run size is converted to pixels; other values are left as they are.
    for (auto& run : td.runs)
        if (run.size > 0) run.size *= pxPerUnitY;
    td.pixelSize = t.fontSize * pxPerUnitY;
    td.boxWidth = rect.width * pxPerUnitX;
    td.boxHeight = rect.height * pxPerUnitY;
    td.alignment = t.alignment;
    td.wrap = t.wrap;
    td.bold = t.bold;
    td.lineSpacing = t.lineSpacing;
    cmd.text = std::move(td);
    list.commands.push_back(std::move(cmd));
}

// Nested canvases, and sprites under a canvas, face their root canvas's camera.
CameraView rootView(const Canvas& canvas) {
    // The loop does not stop at the first canvas found, so the outermost one wins over those in
    // between.
    const Canvas* root = &canvas;
    for (const GameObject* p = canvas.gameObject()->parent(); p; p = p->parent())
        if (const auto* c = p->GetComponent<Canvas>()) root = c;
    return root->view();
}

// Appends the graphics in the order they were collected. An Image without a sprite still gets a
// command, with a null texture, whereas a RawImage without a texture is skipped. Raw images never
// take the pressed tint.
void appendCanvas(DrawList& list, const Canvas& canvas) {
    const CameraView view = rootView(canvas);
    std::vector<const Graphic*> graphics;
    CollectCanvasGraphics(canvas, graphics);
    for (const Graphic* g : graphics) {
        const auto* rt = g->rectTransform();
        if (!rt) continue;
        const auto map = mapper(g->gameObject(), view);
        if (const auto* img = dynamic_cast<const Image*>(g)) appendImage(list, *img, rt->rect(), map);
        else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
            if (!raw->texture) continue;
            DrawCommand cmd;
            cmd.texture = raw->texture;
            AppendQuad(cmd, rt->rect(), raw->uvRect, tinted(raw->color, false), map);
            list.commands.push_back(std::move(cmd));
        } else if (const auto* text = dynamic_cast<const Text*>(g))
            appendText(list, *text, rt->rect(), map);
    }
}

// An inactive or dying object ends the walk for its whole subtree, which is why checking
// activeSelf at each level is enough. A disabled mask hides only itself; its children are still
// visited.
void collectMasks(const GameObject& o, DrawList& list, const CameraView& view) {
    if (!o.activeSelf() || o.isDestroying()) return;
    if (const auto* m = o.GetComponent<SpriteMask>(); m && m->enabled() && m->sprite) appendMask(list, *m, view);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectMasks(*o.GetChild(i), list, view);
}

} // namespace

// Covers sprites with run-time pixels only, commands first and then masks. A texture used by
// several commands appears once for each, so the result also depends on the order of the list.
std::vector<std::uint64_t> DrawList::textureVersions() const {
    std::vector<std::uint64_t> versions;
    for (const auto* group : {&commands, &masks})
        for (const auto& c : *group)
            if (c.texture && c.texture->texture) versions.push_back(c.texture->texture->version());
    return versions;
}

// Counts the vertices of the commands only, not those of the masks.
std::size_t DrawList::vertexCount() const {
    std::size_t n = 0;
    for (const auto& c : commands) n += c.vertices.size();
    return n;
}

void BuildDrawList(DrawList& out) {
    out.commands.clear();
    out.masks.clear();
    // Both steps come before anything is collected, since the commands copy positions and
    // rectangles as they stand at that moment.
    DrawSync::RunPending();
    UiSystem::LayoutAll();
    const CameraView view = CameraView::Current();
    // Without a main camera the clear colour keeps the value the list already had.
    if (const Camera* cam = Camera::main()) out.clearColor = cam->backgroundColor;
    std::vector<DrawItem> items;
    CollectDrawItems(items);
    for (const DrawItem& item : items) {
        // A sprite under a canvas is mapped with the view of that canvas's root, so it lines up
        // with the interface around it.
        if (item.sprite) appendSprite(out, *item.sprite, item.under ? rootView(*item.under) : view);
        else appendCanvas(out, *item.canvas);
    }
    for (const auto& root : World::Get().roots()) collectMasks(*root, out, view);
}

} // namespace engine
