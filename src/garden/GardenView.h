// GardenView (layout "GardenPanel"): the orchard's screen — the plots (GardenGroundItem, in index
// order), the order track (a locomotive pulling one wagon per line of the current order, the waiting
// order beside it, the cool-down clock after a sale), the milestone chest, the watering and worm
// buttons with their badges, the money tree and the floating red packets. Tutorial steps 9 (plot 0)
// and 11 (the water button) are shown from here. Bus: CompleteGroundOrderTask, CompleteGroundOrderAllTask,
// WaterOrWromTree, OnCheckPoint_WaterOrWorm while open.
#pragma once

#include "engine/core/Weak.h"
#include "shell/view/VIewBase.h"

#include <any>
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

class GardenDM;
class GardenGroundItem;

// One slot of an order: its fruit and count.
struct OrderItem {
    engine::GameObject* go = nullptr;
    engine::Image* im_icon = nullptr;
    engine::Text* tx_num = nullptr;
};

class GardenView : public shell::VIewBase {
public:
    std::vector<engine::GameObject*> groundNodes;  // field "groundItems"
    std::vector<GardenGroundItem*> groundItems;
    std::vector<engine::GameObject*> curOrderNodes, carItems, nextOrderNodes;
    std::vector<OrderItem> curOrderItems, nextOrderItems;
    engine::Button* btn_water = nullptr;
    engine::Button* btn_worm = nullptr;
    engine::GameObject* go_track = nullptr;
    engine::GameObject* huochetou = nullptr;
    engine::GameObject* go_order_cd = nullptr;
    engine::Image* im_order_cd = nullptr;
    engine::Text* tx_order_cd = nullptr;
    engine::GameObject* go_nextOrder = nullptr;
    engine::Text* tx_total_num = nullptr;
    engine::GameObject* go_reward = nullptr;
    engine::Button* btn_reward = nullptr;
    engine::Image* im_reward_process = nullptr;
    engine::Text* tx_reward_desc = nullptr;
    engine::Button* btn_tree = nullptr;
    // The money tree painted in the orchard; it taps as btn_tree does.
    engine::Button* btn_moneyTree = nullptr;
    engine::Button* btn_track = nullptr;
    std::vector<engine::Button*> btn_reds;
    engine::GameObject* hand = nullptr;
    engine::GameObject* point_water = nullptr;
    engine::GameObject* point_worm = nullptr;

    GardenDM* dm = nullptr;
    int guidStep = 0;
    engine::Weak<board::NewGuidanceView> guideView;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;
    void Update() override;

    void RefreshOrder();
    void RefreshReward();
    void RefreshPoints();
    void Water();
    void RemoveWrom();  // NOTE: spelling kept
    void ClickOrderReward();
    void ClickTree();
    void ClickTrack();
    void ShowRedpack();
    void ClickRedpack(int i);

    // Plot tutorial (step 9): whether it shows, and its close from a plot tap.
    bool ShowsPlotGuide() const { return guidStep == 9; }
    void ClosePlotGuide();
    // The watering tutorial check (step 11), one frame later.
    void DelayCheckWaterGuide();

    // Bus handlers.
    void OnOrderTask(const std::any&);
    void OnOrderAllTask(const std::any&);
    void OnWaterOrWorm(const std::any& data);
    void OnCheckPoint(const std::any&);

private:
    void checkPlotGuide();
    void checkWaterGuide();
    void closeGuide(engine::GameObject* highlighted);
    void checkNewDay();
};

} // namespace garden
