// DrawList: one frame as backend-neutral draw commands in screen pixels, bottom first. Built from
// the scene by BuildDrawList (world sprites, then-or-between canvases by sorting); executed by a
// backend (engine/sdl/SdlRenderer). Keeping the geometry here lets tests and benchmarks check what
// would be drawn without a renderer.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"

#include <optional>
#include <vector>

namespace engine {

struct DrawVertex {
    Vector2 position;  // screen pixels
    Vector2 uv;        // 0..1, origin top-left of the picture
    Color32 color;
    friend bool operator==(const DrawVertex&, const DrawVertex&) = default;
};

// A text block: rendered by the backend into a box of boxWidth × boxHeight pixels, then mapped onto
// the command's four vertices (bottom-left, top-left, top-right, bottom-right).
struct TextDraw {
    std::vector<TextRun> runs;
    float pixelSize = 36;  // the font size in screen pixels
    float boxWidth = 0, boxHeight = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1;
    friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

enum class DrawBlend { Alpha, Additive };  // additive: colour × alpha added, the target's alpha kept
enum class DrawMask { None, Inside, Outside };  // where the frame's sprite masks let it show

struct DrawCommand {
    SpriteRef texture;  // null: untextured, vertex colours only
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::optional<TextDraw> text;
    DrawBlend blend = DrawBlend::Alpha;
    DrawMask mask = DrawMask::None;
    // Same picture object, geometry and style (a run-time texture's pixels are compared apart).
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    Color32 clearColor{20, 24, 32, 255};
    std::vector<DrawCommand> commands;
    std::vector<DrawCommand> masks;  // mask shapes (alpha counts), drawn only to clip
    std::size_t vertexCount() const;
    friend bool operator==(const DrawList&, const DrawList&) = default;
    // The versions of the run-time textures it draws, in order: with ==, whether it would draw
    // exactly what it drew before.
    std::vector<std::uint64_t> textureVersions() const;
};

// The current scene as seen by the main camera on the current screen.
void BuildDrawList(DrawList& out);

} // namespace engine
