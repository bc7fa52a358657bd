// The order things are drawn in, shared by rendering and the UI ray cast so that what is seen on
// top is what a press hits. Items are world sprites and canvases (root or overriding), sorted by
// sorting layer, order in layer, then scene-tree order; a canvas's graphics follow its hierarchy
// (children over parents, later siblings over earlier), skipping nested canvases that sort
// themselves. A sprite under a canvas (an effect hung under the interface) sorts with the canvas
// that draws it, then by its own order: 0 and above over the canvas's graphics, below 0 under them.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class SpriteRenderer;

struct DrawItem {
    const SpriteRenderer* sprite = nullptr;  // exactly one of sprite / canvas
    const Canvas* canvas = nullptr;
    int layer = 0, order = 0;
    int suborder = 0;  // sprites under a canvas: their own order within the canvas's place
    std::size_t sequence = 0;
    const Canvas* under = nullptr;  // sprites: the canvas they sort with, if any
};

// Visible items, bottom first.
void CollectDrawItems(std::vector<DrawItem>& out);
// The canvas items of CollectDrawItems alone, in the same order (what a UI ray cast needs).
void CollectCanvasItems(std::vector<DrawItem>& out);
// The canvas's active, enabled graphics, bottom first.
void CollectCanvasGraphics(const Canvas& canvas, std::vector<const Graphic*>& out);

} // namespace engine
