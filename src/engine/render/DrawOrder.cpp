#include "engine/render/DrawOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {
namespace {

void collect(const GameObject& o, bool underCanvas, std::vector<DrawItem>& out) {
    if (!o.activeSelf() || o.isDestroying()) return;
    bool canvasHere = false;
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (const auto* sr = dynamic_cast<const SpriteRenderer*>(c.get()); sr && sr->sprite && !underCanvas)
            out.push_back({sr, nullptr, sr->sortingLayer, sr->sortingOrder, out.size()});
        else if (const auto* canvas = dynamic_cast<const Canvas*>(c.get())) {
            canvasHere = true;
            if (!underCanvas || canvas->overrideSorting)
                out.push_back({nullptr, canvas, canvas->sortingLayer, canvas->sortingOrder, out.size()});
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.GetChild(i), underCanvas || canvasHere, out);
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
    for (const auto& root : World::Get().roots()) collect(*root, false, out);
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

void CollectCanvasGraphics(const Canvas& canvas, std::vector<const Graphic*>& out) {
    out.clear();
    collectGraphics(*canvas.gameObject(), canvas, out);
}

} // namespace engine
