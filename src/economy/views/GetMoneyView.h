// GetMoneyView (layout "GetMoneyPanel"): the reward screen every currency credit ends on. It shows
// what the server's answer added (gold, coupons) or the pseudo money just granted, under one of
// three titles, with a turning glow; taking the reward plays the money effect, closes the screen
// and runs the credit's completion. A feed advert shows under it from level 2 on and lifts it.
#pragma once

#include "shell/view/VIewBase.h"

#include <any>
#include <array>
#include <functional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace economy {

class GetMoneyView : public shell::VIewBase {
public:
    static constexpr std::array<const char*, 3> titles = {"通关红包", "现金红包", "惊喜红包"};

    engine::GameObject* panel = nullptr;
    engine::GameObject* glow = nullptr;
    engine::Image* im_icon = nullptr;
    engine::Text* tx_num = nullptr;
    engine::Text* tx_title = nullptr;
    engine::Button* btn_get = nullptr;

    int mty = -1;  // 0 gold, 1 coupons, 2 pseudo money

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

    void Show(int ty, std::function<void()> complete, int index);
    void ClickGet();

    // The amount text: whole numbers for gold and coupons, the pseudo money's shortest form with a
    // small yuan sign.
    static std::string AmountText(int ty, int gold, int coupons, float falseMoney);

private:
    void OnCheckFeed_Offset(const std::any& data);
    void Unsubscribe();
    std::function<void()> complete_;
    bool subscribed_ = false;
    bool taken_ = false;
};

} // namespace economy
