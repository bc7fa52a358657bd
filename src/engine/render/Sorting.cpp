/*
 * Compares the name exactly, case included, with the four layer names and returns the matching
 * number.
 */
#include "engine/render/Sorting.h"

namespace engine {

std::optional<int> SortingLayerFromName(std::string_view name) {
    if (name == "Background") return kLayerBackground;
    if (name == "Default") return kLayerDefault;
    if (name == "UI") return kLayerUI;
    if (name == "Overlay") return kLayerOverlay;
    return std::nullopt;
}

} // namespace engine
