// RedPackageItem: a decorative red packet that comes alive when it first shows — its named animation
// at once, or (with the random flag, the default) after a random 0.1 to 3.0 s one of its two idle
// sways. Layouts place it as component "RedPackageItem" {"animName": "...", "random": bool}; it adds
// its own Animator with the states "idle1", "idle2" and any named one it is given.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Animator;
}

namespace economy {

class RedPackageItem : public engine::Component {
public:
    std::string animName;
    bool random = true;
    // The animator's "idle" integer: 0 still, 1 or 2 the sway playing.
    int idle = 0;

    void Start() override;

    // Registers the layout component type (once, at start-up).
    static void RegisterLayoutType();

private:
    engine::Animator* animator();
};

} // namespace economy
