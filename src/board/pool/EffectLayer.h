// EffectLayer: where effects taken for the interface hang — the scene's view manager's effect root,
// a world-units layer drawn with the interface. A service (engine/core/Services.h); the fallback
// has no layer, and such effects hang under the scene's pool object instead.
#pragma once

namespace engine {
class GameObject;
}

namespace board {

class EffectLayer {
public:
    virtual ~EffectLayer() = default;

    // Null when the scene has no interface.
    virtual engine::GameObject* EffectRoot() = 0;

    static EffectLayer& Fallback();
};

} // namespace board
