#include "engine/render/DrawOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {
namespace {

// `sorter`: the canvas that draws this part of the tree (root or overriding), null in the world.
void collect(const GameObject& o, const Canvas* sorter, std::vector<DrawItem>& out) {
    if (!o.activeSelf() || o.isDestroying()) return;
    const Canvas* here = sorter;
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (const auto* canvas = dynamic_cast<const Canvas*>(c.get())) {
            if (!sorter || canvas->overrideSorting) {
                out.push_back({nullptr, canvas, canvas->sortingLayer, canvas->sortingOrder, 0, out.size(), nullptr});
                here = canvas;
            }
        }
    }
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        const auto* sr = dynamic_cast<const SpriteRenderer*>(c.get());
        if (!sr || !sr->sprite) continue;
        if (here)
            out.push_back({sr, nullptr, here->sortingLayer, here->sortingOrder, sr->sortingOrder, out.size(), here});
        else
            out.push_back({sr, nullptr, sr->sortingLayer, sr->sortingOrder, 0, out.size(), nullptr});
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.GetChild(i), here, out);
}

// Whether collect() reaches the object: it and its parents active, none being destroyed.
bool drawn(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isDestroying()) return false;
    return true;
}

bool enabledCanvasAbove(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        for (const auto& c : p->components())
            if (c->enabled() && dynamic_cast<const Canvas*>(c.get())) return true;
    return false;
}

// Whether `a` is before `b` among one object's components.
bool addedBefore(const GameObject& o, const Component* a, const Component* b) {
    for (const auto& c : o.components()) {
        if (c.get() == a) return true;
        if (c.get() == b) return false;
    }
    return false;
}

void collectGraphics(const GameObject& o, const Canvas& owner, std::vector<const Graphic*>& out) {
    if (!o.activeSelf() || o.isDestroying()) return;
    if (const auto* c = o.GetComponent<Canvas>(); c && c != &owner && c->enabled() && c->overrideSorting) return;
    for (const auto& comp : o.components())
        if (const auto* g = dynamic_cast<const Graphic*>(comp.get()); g && g->enabled()) out.push_back(g);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectGraphics(*o.GetChild(i), owner, out);
}

} // namespace

void CollectDrawItems(std::vector<DrawItem>& out) {
    out.clear();
    for (const auto& root : World::Get().roots()) collect(*root, nullptr, out);
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.suborder != b.suborder) return a.suborder < b.suborder;
        return a.sequence < b.sequence;
    });
}

void CollectCanvasItems(std::vector<DrawItem>& out) {
    // The canvases collect() would list, found from the list of canvases rather than by walking the
    // scene: an enabled canvas on a drawn object that overrides sorting or has no enabled canvas
    // above it (the topmost enabled one above it would be listed and draw it).
    out.clear();
    for (const Canvas* c : Canvas::All()) {
        const GameObject* o = c->gameObject();
        if (!o || !c->enabled() || !drawn(*o)) continue;
        if (!c->overrideSorting && enabledCanvasAbove(*o)) continue;
        out.push_back({nullptr, c, c->sortingLayer, c->sortingOrder, 0, 0, nullptr});
    }
    const World& world = World::Get();
    std::sort(out.begin(), out.end(), [&](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.canvas == b.canvas) return false;
        const GameObject& oa = *a.canvas->gameObject();
        const GameObject& ob = *b.canvas->gameObject();
        return &oa == &ob ? addedBefore(oa, a.canvas, b.canvas) : world.Precedes(oa, ob);
    });
    for (std::size_t i = 0; i < out.size(); ++i) out[i].sequence = i;
}

void CollectCanvasGraphics(const Canvas& canvas, std::vector<const Graphic*>& out) {
    out.clear();
    collectGraphics(*canvas.gameObject(), canvas, out);
}

} // namespace engine
