// Sorting layers: what is drawn over what. Drawables sort by layer, then by order in the layer, then
// by their place in the scene tree (later on top). World sprites default to "Default", canvases to
// "UI", so the UI covers the world; scene backgrounds use "Background".
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum SortingLayer : int { kLayerBackground = -1, kLayerDefault = 0, kLayerUI = 1, kLayerOverlay = 2 };

// "Background", "Default", "UI", "Overlay"; nullopt for any other name.
std::optional<int> SortingLayerFromName(std::string_view name);

} // namespace engine
