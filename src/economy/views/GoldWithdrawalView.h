// GoldWithdrawalView (layout "GoldWithdrawalPanel"): one row per gold tier (layout
// "GoldWithdrawalItem"), each with its price, uses left, its gold or order condition and either the
// take button (the current tier, when the server would pay it) or the not-available button with
// the reason; the gold balance; the history button; the withdrawal ticker at `lamp`.
#pragma once

#include "engine/core/Weak.h"
#include "shell/view/VIewBase.h"

#include <any>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
namespace protocol {
struct GoldConfig;
}

namespace economy {

using protocol::GoldConfig;

class GoldWithdrawalItem : public engine::Component, public engine::Bindable {
public:
    const GoldConfig* config = nullptr;
    engine::Button* btn_take = nullptr;
    engine::Button* btn_no = nullptr;
    engine::GameObject* go_left = nullptr;
    engine::Text* tx_left = nullptr;
    engine::GameObject* go_goldLine = nullptr;
    engine::Text* tx_gold = nullptr;
    engine::GameObject* go_orderLine = nullptr;
    engine::Text* tx_order = nullptr;
    engine::Text* tx_condition = nullptr; // the condition area's own line (used up, not current)
    engine::Text* tx_price = nullptr;
    engine::GameObject* go_done = nullptr; // the withdrawn mark

    void BindFields(engine::FieldBinder& b) override;
};

class GoldWithdrawalView : public shell::VIewBase {
public:
    engine::Button* btn_close = nullptr;
    engine::Button* btn_record = nullptr;
    engine::Text* tx_gold = nullptr;
    engine::Text* tx_money = nullptr;
    engine::GameObject* list = nullptr;
    engine::GameObject* item = nullptr; // the layout's sample row, hidden
    engine::GameObject* lamp = nullptr; // ticker anchor

    std::vector<engine::Weak<GoldWithdrawalItem>> items;
    const GoldConfig* current = nullptr;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;

    void CheckAll();
    void OnClickItem(int index);
    void RefreshMoney(const std::any& data = {});

private:
    GoldWithdrawalItem* itemAt(int index);
    bool subscribed_ = false;
};

} // namespace economy
