// FalseMoneyView (layout "FalseMoneyPanel"): the pseudo-money balance against its 200-yuan
// threshold, what is missing to it, the bar, and the ticker with the pseudo-money line. Its
// withdraw button only answers "未达成提现条件": the balance is held below the threshold.
// Shown only while the game configuration's has200 is on; opened without it, it closes at once.
#pragma once

#include "shell/view/VIewBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace economy {

class FalseMoneyView : public shell::VIewBase {
public:
    engine::Button* btn_close = nullptr;
    engine::Button* btn_tx = nullptr;
    engine::Text* tx_money = nullptr;
    engine::Text* tx_money_left = nullptr;
    engine::Image* process = nullptr;
    engine::GameObject* go_bg = nullptr;
    engine::GameObject* lamp = nullptr;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;

    static constexpr float kThreshold = 200;

private:
    bool shown_ = false;
};

} // namespace economy
