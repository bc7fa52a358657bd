// SignView (layout "SignPanel"): the daily check-in board. A header with the streak, the day's
// garden-work threshold and today's progress; one SignItem per reward with its yuan, progress,
// threshold, bar and collect button (or its collected mark); a button that goes to the garden.
// Collecting goes through SignDM to the server (credit kind 7).
#pragma once

#include "shell/view/VIewBase.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace economy {

// One reward cell of the board; its nodes belong to the view's layout.
struct SignItem {
    engine::Text* tx_momey = nullptr;
    engine::Text* tx_num = nullptr;
    engine::Text* tx_desc = nullptr;
    engine::Image* im_process = nullptr;
    engine::Button* btn_reward = nullptr;
    engine::GameObject* im_got = nullptr;

    // Shows reward `index` for the streak.
    void Refresh(int index, int streak, bool collected);
};

class SignView : public shell::VIewBase {
public:
    engine::Button* btn_close = nullptr;
    engine::Button* btn_garden = nullptr;
    engine::Text* tx_day = nullptr;
    engine::Text* tx_least = nullptr;
    engine::Text* tx_today = nullptr;
    std::vector<engine::Text*> tx_momey, tx_num, tx_desc;
    std::vector<engine::Image*> im_process;
    std::vector<engine::Button*> btn_reward;
    std::vector<engine::GameObject*> im_got;
    std::vector<SignItem> items;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnClose() override;
    void Refresh();
    // The collect button of reward `index`.
    void OnClickReward(int index);
    // A handler the layout may bind to a button: its analytics only.
    void OnClickSignReward();

private:
    void goGarden();
};

} // namespace economy
