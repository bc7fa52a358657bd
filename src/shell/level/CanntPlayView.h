// CanntPlayView (layout "CanntPlayPanel"): opened by the board when no shuffle can give it a legal
// move. Retry plays the level again; close leaves the board as it is.
#pragma once

#include "shell/view/VIewBase.h"

namespace engine {
class Button;
}

namespace shell {

class CanntPlayView : public VIewBase {
public:
    engine::Button* btn_retry = nullptr;
    engine::Button* btn_close = nullptr;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
};

} // namespace shell
