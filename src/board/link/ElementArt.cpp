/*
 * Tries the packaged sprite first and asks for a placeholder only when that is null, the switch is
 * on and the name is not empty.
 */
#include "board/link/ElementArt.h"

#include "engine/assets/AssetCatalogue.h"
#include "shell/asset/ResMgr.h"

namespace board {

engine::SpriteRef PackagedElementArt::EleSprite(const std::string& resName) {
    engine::SpriteRef sprite = shell::ResMgr::Instance().LoadEleSprite(resName);
    if (!sprite && placeholders_ && !resName.empty()) sprite = engine::AssetCatalogue::Placeholder(resName);
    return sprite;
}

} // namespace board
