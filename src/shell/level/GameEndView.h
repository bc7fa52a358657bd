// GameEndView (layout "GameEndPanel"): the level's result, opened by LvlDM.GameEnd once it has set
// the stars. A win with the red-packet feature on shows the red-packet offer first (type 4 the first
// time on levels 1 to 3, else type 1) and the result after it. The result reveals its stars one by
// one, shows the pass reward's gold slot and the seeds won, and on continue credits the pass reward
// through the server; the next level is then the one the server's answer set (the same level again
// when the credit failed). A loss replays the level. Closing may show the full-screen advert.
//
// The board, the level model and the player record are reached through LevelHost; the economy and
// the SDK through LevelOffers. The view draws on a canvas of its own above everything of the board.
#pragma once

#include "engine/core/Sequence.h"
#include "shell/view/VIewBase.h"

#include <any>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace shell {

class GameEndView : public VIewBase {
public:
    // One reward slot: slot 0 the gold of the pass, slots 1.. the seeds.
    struct RewardItem {
        engine::GameObject* go = nullptr;
        engine::Image* im_icon = nullptr;
        engine::Text* tx_num = nullptr;
    };

    std::vector<engine::GameObject*> stars;
    engine::Text* tx_title = nullptr;  // its parent's Text mirrors it
    engine::Text* tx_lvl = nullptr;
    engine::Button* btn_continue = nullptr;
    std::vector<engine::GameObject*> rewardSlots;
    std::vector<RewardItem> rewardItems;
    engine::GameObject* tranParent = nullptr;

    int curlVl = 0;
    bool isWin = false;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

    void ShowSelf();
    void OnclickContinue();

    // The full-screen advert rule of a closed result: from level `lvl_fullScreen` on, once every
    // `lvl_interal_fullScreen` levels counted from the last level that showed one (`lastShown`).
    static bool ShowsFullScreen(int level, int lvl_fullScreen, int lvl_interal_fullScreen, int lastShown);

private:
    void OnCheckFeed_Offset(const std::any& data);
    engine::Sequence IEReveal();
    engine::Sequence IECloseAfterWin();
    void Unsubscribe();

    int curStarCount_ = 0;
    bool subscribed_ = false;
    bool shown_ = false;
    bool closing_ = false;
};

} // namespace shell
