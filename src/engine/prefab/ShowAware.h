// ShowAware: a component that learns when its object is shown — made active again after being
// hidden, or on its first frame. The engine has no activation callback, so a show is recognised by
// a gap in the frames it was updated in; code that activates an object may also say so at once with
// NotifyShown(), which the following update then does not repeat.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine::prefab {

class ShowAware : public Component {
public:
    // Runs OnShow() now (for code that has just activated the object).
    void NotifyShown();

    void Update() final;

protected:
    virtual void OnShow() {}
    // Every frame the object is active, after a pending OnShow().
    virtual void Tick() {}

private:
    std::int64_t lastFrame_ = -2;
};

// Tells every ShowAware component of `object` and its active children that it was shown.
void NotifyShown(GameObject* object);

} // namespace engine::prefab
