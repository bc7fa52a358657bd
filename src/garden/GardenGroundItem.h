// GardenGroundItem: one plot of the garden screen, bound to its GroundInfo in the player record by
// index. Shows the plot's state (locked, empty, growing, worm, ripe), advances growth once a second,
// makes the worm roll at half growth, ripens the tree, and answers a tap: unlock by rewarded video,
// plant (the planting screen), watering or worm screen, harvest. The plot's record is looked up by
// index on every use (the plot dictionary may move its entries). Built from a plot node of the
// garden layout: children btn, go_idle, im_icon (with im_icon_tips), process (with im_process and
// tx_time), go_worms, go_lock, hand.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "protocol/PlayerRecord.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace garden {

class GardenView;

class GardenGroundItem : public engine::Component {
public:
    int index = 0;
    engine::Weak<GardenView> gview;
    engine::Button* btn = nullptr;
    std::vector<engine::Button*> btnOhter;  // NOTE: spelling kept
    engine::Image* im_icon = nullptr;
    engine::Image* im_icon_tips = nullptr;
    engine::Image* im_process = nullptr;
    engine::GameObject* process = nullptr;
    engine::Text* tx_time = nullptr;
    engine::GameObject* go_worms = nullptr;
    engine::GameObject* go_idle = nullptr;
    engine::GameObject* go_lock = nullptr;
    engine::GameObject* hand = nullptr;
    bool isWatering = false;
    float mDtime = 0;

    // Finds the plot's parts among the children of its node; false (logged) when one is missing.
    bool BindParts();

    void Init(int index, GardenView* gview);
    void OnClickGround();
    void CheckGround();
    void CheckProcess();
    void OnPlantSeed(int seed);
    void PlayWater();
    void PlayWorm();

    void Update() override;

    // The record's entry of this plot; null before Init.
    protocol::GroundInfo* ginfo() const;
    // "locked", "empty", "growing", "worm" or "ripe" (automation and tests).
    const char* StateName() const;

private:
    void playEffect(int kind);
    void showGrowthStage(float fill);
};

} // namespace garden
