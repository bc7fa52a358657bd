// CombCtrl: the frame pieces at grid corners and the mask texture that darkens the board and
// clips its elements.
#include "board/CombCtrl.h"
#include "board/CombState.h"
#include "board/rules/Shape.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "shell/asset/ResMgr.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace board {

// Picks a sprite for each grid corner that needs a frame piece, and builds one texture that shades
// the area outside the cells and can also clip the elements. Both CheckEdge and CreateMask pass
// Exists to a rule function that reads the board's shape, so grid cells and sizes must be set
// before either runs. Frame pieces hang under the element root, and CreateMask later puts that
// root under the mask object, so whatever moves the mask carries cells and frame together.
void CombCtrl::CheckEdge(int i, int j) {
    const auto kind = EdgeKind([this](int x, int y) { return Exists(x, y); }, i, j);
    if (!kind) return;
    // The enum value is the index, so the order of edgeIndex_Name must match the order of the
    // kinds.
    const char* name = edgeIndex_Name[static_cast<std::size_t>(*kind)];
    engine::SpriteRef sprite = shell::ResMgr::Instance().LoadEleSprite(name);
    if (!sprite) {
        spdlog::warn("[board] frame piece {} has no sprite", name);
        return;
    }
    engine::SpriteRenderer* r = CreateSpriteRenderer(sprite, order_edge, engine::SpriteMaskInteraction::None);
    engine::GameObject* piece = r->gameObject();
    const auto& g = st_->grid;
    piece->SetParent(g.eleRoot.get(), false);
    const float pitch = g.interal + g.eleSize;
    // With eleSize 1 and interal 0, corner (2, 0) lands at (1.5, -0.5), half an element left of
    // and below the point (2, 0).
    piece->localPosition = {pitch * i - g.eleSize * 0.5f, pitch * j - g.eleSize * 0.5f, 0};
}

engine::SpriteRenderer* CombCtrl::CreateSpriteRenderer(engine::SpriteRef sprite, int order,
                                                       engine::SpriteMaskInteraction maskType) {
    // The key is read here, before the sprite is moved into the renderer below; an empty sprite
    // still yields an object, named "sprite".
    auto* object = engine::GameObject::Create(sprite ? sprite->key : std::string("sprite"));
    auto* r = object->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->drawMode = engine::SpriteDrawMode::Sliced;
    r->size = {1, 1};
    r->sortingOrder = order;
    r->maskInteraction = maskType;
    return r;
}

// The mask darkens everything but the board's cells and clips the elements to them; the board's
// root hangs under it so the two move as one.
void CombCtrl::CreateMask() {
    const auto& g = st_->grid;
    auto& frame = st_->frame;
    const int size_x = g.size_x, size_y = g.size_y;
    const MaskPicture pic = MaskTransparency([this](int x, int y) { return Exists(x, y); }, size_x, size_y);
    // An empty picture ends here, before any object exists, so the element root keeps its current
    // parent.
    if (pic.width == 0) return;
    auto& maskTexture = frame.maskTexture;
    maskTexture = std::make_shared<engine::Texture2D>(pic.width, pic.height);
    // Adding 0.5 rounds instead of truncating: an alpha of 0.5 would give 128, not 127.
    const engine::Color32 shade{0, 0, 0, static_cast<std::uint8_t>(kMaskAlpha * 255.0f + 0.5f)};
    for (int py = 0; py < pic.height; ++py)
        for (int px = 0; px < pic.width; ++px)
            maskTexture->SetPixel32(px, py, pic.At(px, py) ? engine::Color32{0, 0, 0, 0} : shade);
    maskTexture->Apply();
    engine::SpriteRef sprite = engine::Sprite::Create(maskTexture, static_cast<float>(std::min(pic.width, pic.height)),
                                                      {0.5f, 0.5f}, "Mask");

    auto* object = engine::GameObject::Create("Mask");
    frame.maskObject = object;
    if (frame.isMask) {
        auto* mask = object->AddComponent<engine::SpriteMask>();
        mask->sprite = sprite;
        frame.mSpriteMask = mask;
    }
    auto* r = object->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = -110;
    // The sprite was created with its shorter side as the pixels-per-unit value, so scaling by the
    // shorter board side fits it to the grid. A 10 by 8 board gives 8.21, an 8 by 10 board 8.01.
    const float s = static_cast<float>(std::min(size_x, size_y)) + (size_x > size_y ? 0.21f : 0.01f);
    object->localScale = {s, s, 0};
    object->SetPosition({size_x * 0.5f - g.eleSize * 0.5f, size_y * 0.5f - g.eleSize * 0.5f + 0.1f, 0});
    // Attached last, so setting the mask's scale and position above does not drag the root along.
    if (engine::GameObject* root = g.eleRoot.get()) root->SetParent(object, true);
}

} // namespace board
