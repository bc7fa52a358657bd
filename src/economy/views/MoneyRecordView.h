// MoneyRecordView (layout "MoneyRecordPanel"): the player's withdrawal history as the server last
// sent it (GameMgr::moneyRecordList), one row (layout "MoneyRecordItem") per record in list order:
// "{price}元", its time "yyyy-MM-dd HH:mm:ss" on the device's clock, and a gold or coupon mark.
// WXTXView (layout "WXTXPanel"): the withdrawal-success notice with the amount paid.
#pragma once

#include "shell/view/VIewBase.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace economy {

class MoneyRecordItem : public engine::Component, public engine::Bindable {
public:
    engine::Text* tx_price = nullptr;
    engine::Text* tx_time = nullptr;
    engine::GameObject* go_gold = nullptr;
    engine::GameObject* go_redpack = nullptr;

    void BindFields(engine::FieldBinder& b) override;
};

class MoneyRecordView : public shell::VIewBase {
public:
    engine::Button* btn_close = nullptr;
    engine::GameObject* list = nullptr;
    engine::GameObject* go_empty = nullptr;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;

    // "yyyy-MM-dd HH:mm:ss" of a record's creation, local time.
    static std::string TimeText(std::int64_t createAtMillis);
};

class WXTXView : public shell::VIewBase {
public:
    engine::Button* btn_close = nullptr;
    engine::Button* btn_check = nullptr;
    engine::Text* tx_money = nullptr;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void ShowText(const std::string& con);
};

} // namespace economy
