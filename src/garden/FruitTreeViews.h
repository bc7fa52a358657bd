// The orchard's pop-ups: FruitTreePlantingView (layout "FruitTreePlantingPanel": one item per seed
// kind, plant / get seeds by video / go and win seeds), FruitTreeOrderView ("FruitTreeOrderPanel":
// the current order's lines and the sell button), WaterView ("WaterPanel": the day's waterings, the
// free first one, then by video) and WormView ("WormPanel": worm removal by video). Tutorial steps
// 10 (planting item 0) and 12 (the watering button) are shown from here. Each follows the feed
// banner's offset (OnCheckFeed_Offset) while open.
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
namespace board {
class NewGuidanceView;
}

namespace garden {

// A pop-up with a content panel that the feed banner lifts, and the step of the tutorial it shows.
class GardenPopup : public shell::VIewBase {
public:
    engine::GameObject* panel = nullptr;
    engine::Button* btn_close = nullptr;
    engine::Weak<board::NewGuidanceView> guideView;
    engine::GameObject* guideTarget = nullptr;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;
    void OnFeedOffset(const std::any& data);

protected:
    void closeGuide();
    float panelY_ = 0;
};

class FruitTreePlantingView : public GardenPopup {
public:
    enum class ItemState { planting = 0, supplement = 1, get = 2 };
    struct FruitTreePlantingItem {
        std::vector<engine::GameObject*> btn_gos;  // looks: 0 plant, 1 get, 2 supplement
        engine::Image* im_icon = nullptr;
        engine::GameObject* orderSign = nullptr;
        engine::Text* tx_Num = nullptr;
        engine::Text* tx_name = nullptr;
        engine::Button* btn = nullptr;
        int num = 0;
        ItemState state = ItemState::get;
    };

    std::vector<engine::GameObject*> itemNodes;  // field "items", seed code i + 1
    std::vector<FruitTreePlantingItem> items;
    std::function<void(int seed)> plantSeed;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;
    void RefreshItem(int i);
    void ClickItem(int i);
};

class FruitTreeOrderView : public GardenPopup {
public:
    struct FruitTreeOrderItem {
        engine::GameObject* go = nullptr;
        engine::Image* im_icon = nullptr;
        engine::Text* btn_complete = nullptr;  // the line's state label
        engine::Text* tx_num = nullptr;
        engine::Text* tx_name = nullptr;
        engine::GameObject* go_complete = nullptr;
    };
    std::vector<engine::GameObject*> itemNodes;  // field "items", seed code i + 1
    std::vector<FruitTreeOrderItem> items;
    engine::Text* tx_desc = nullptr;
    engine::Text* tx_money1 = nullptr;
    engine::Button* btn_ok = nullptr;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;
    void Refresh();
    void ClickSell();
};

class WaterView : public GardenPopup {
public:
    engine::Button* btn_ok = nullptr;
    engine::Button* btn_free = nullptr;
    engine::Text* tx_leftNum = nullptr;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;
    void ClickOk();

private:
    void reward();
};

class WormView : public GardenPopup {
public:
    engine::Button* btn_ok = nullptr;
    engine::Text* tx_leftNum = nullptr;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;
    void ClickOk();
};

} // namespace garden
