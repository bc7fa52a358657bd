// WWWLoadingView: the network-wait view shown around server calls that block the screen. It removes
// itself after 60 s if nobody closes it; its spinner shows after 3 s, or at once with ShowNow().
#pragma once

#include "shell/view/VIewBase.h"

namespace shell {

class WWWLoadingView : public VIewBase {
public:
    static constexpr float kSelfDestroy = 60.0f;

    engine::GameObject* quan = nullptr;

    void BindFields(engine::FieldBinder& b) override { b.Bind("quan", quan); }
    void OnOpen() override;
    void ShowNow();
};

} // namespace shell
