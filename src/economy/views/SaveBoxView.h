// SaveBoxView (layout "SaveBoxPanel"): the save box. Shows today's coupons (and the previous day's
// when they can be collected) in coupons and yuan under a turning glow; "come back tomorrow" while
// nothing is collectable, else a collect button that pays the previous day's part through the
// server (credit kind 4) and closes. `onCloseEvent` runs when the screen goes away.
#pragma once

#include "shell/event/EventMgr.h"
#include "shell/view/VIewBase.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace economy {

class SaveBoxView : public shell::VIewBase {
public:
    engine::Button* btn_close = nullptr;
    engine::Button* btn_tow = nullptr;
    engine::Button* btn_get = nullptr;
    engine::Text* tx_num = nullptr;
    engine::Text* tx_real = nullptr;
    engine::GameObject* glow = nullptr;
    engine::GameObject* tranParent = nullptr;
    std::function<void()> onCloseEvent;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;
    void Refresh();
    void Collect();
    void OnFeedOffset(const std::any& data);

private:
    void unsubscribe();
    float panelY_ = 0;
    bool subscribed_ = false;
};

} // namespace economy
