// RedpackWithdrawalView (layout "RedpackWithdrawalPanel"): the grid of red-packet tiers (at most 18,
// items of layout "RedPackWithdrawalItem" built on first need and reused), the selected tier's
// condition, progress text and bar, the coupon balance, and the withdraw button, which sends the
// current tier to the server only when the server would pay it (MoneyDM::CanWithdrawRedpack). The
// board takes no taps while it is open. `onCloseUI` (set by an opener) runs when it goes.
#pragma once

#include "engine/core/Weak.h"
#include "shell/view/VIewBase.h"

#include <any>
#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
namespace protocol {
struct RedPackageConfig;
}

namespace economy {

using protocol::RedPackageConfig;

// One tier of the grid.
class RedPackWithdrawalItem : public engine::Component, public engine::Bindable {
public:
    const RedPackageConfig* config = nullptr;
    engine::Button* btn_item = nullptr;
    engine::Text* tx_price = nullptr;
    engine::GameObject* label = nullptr;
    engine::Text* tx_label = nullptr;
    std::vector<engine::GameObject*> go_bgs; // 0 available, 1 used up, 2 selected
    int state = 0;                           // the background its tier state gives (0 or 1)

    void BindFields(engine::FieldBinder& b) override;
    void ShowBG(int i);
};

class RedpackWithdrawalView : public shell::VIewBase {
public:
    static constexpr int kMaxItems = 18;

    engine::GameObject* top = nullptr;
    engine::Button* btn_close = nullptr;
    engine::Button* btn_tx = nullptr;
    engine::Button* btn_record = nullptr;
    engine::Text* tx_redpack = nullptr;
    engine::Text* tx_money = nullptr;
    engine::GameObject* grid = nullptr;
    engine::GameObject* item = nullptr; // the layout's sample item, hidden
    engine::GameObject* dotBg = nullptr;
    engine::Text* tx_condition = nullptr;
    engine::Text* tx_progress = nullptr;
    engine::Image* process = nullptr;
    engine::GameObject* go_dailyNote = nullptr;

    std::vector<engine::Weak<RedPackWithdrawalItem>> items;
    int selected = -1;
    const RedPackageConfig* curConfig = nullptr;
    std::function<void()> onCloseUI;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;

    void CheckAll();
    void SelectItem(int index);
    void OnClickTX();
    void RefreshMoney(const std::any& data = {});
    // The new-player guide's withdrawal step over the withdraw button (opened by the home screen).
    void ShowGuid();

    // Sorting order of the withdraw button while the guide points at it.
    static constexpr int kLiftedOrder = 314;

private:
    RedPackWithdrawalItem* itemAt(int index);
    void lift(bool up);
    bool subscribed_ = false;
    bool guideShown_ = false;
};

} // namespace economy
