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

void CollectCanvasGraphics(const Canvas& canvas, std::vector<const Graphic*>& out) {
    out.clear();
    collectGraphics(*canvas.gameObject(), canvas, out);
}

} // namespace engine
