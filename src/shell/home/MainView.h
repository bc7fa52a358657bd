// MainView (layout "MainPanel"): the home screen, the frame that stays around the board and the
// garden while the play scene lives. The top bar shows the avatar, the gold and red-packet counters
// (also the two withdrawal buttons) and the pseudo-money balance; the bottom row holds the garden
// (or back-to-the-puzzle), friends, lucky-wheel, check-in and save-box buttons with their red dots.
// Money arriving lifts a counter above the overlays, raises its gain label 90 units in 0.5 s and
// counts the number up from what it shows. It hosts tutorial steps 4 and 8 (ShowGuid).
//
// Screens of other folders (withdrawals, check-in, wheel, save box, pseudo money, personal centre,
// garden) open by name through the view manager. The check-in and garden models are reached
// through HomeLinks.h. Main thread only.
#pragma once

#include "board/link/BoardViews.h"
#include "engine/core/Sequence.h"
#include "engine/core/Weak.h"
#include "shell/view/VIewBase.h"

#include <any>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace board {
class NewGuidanceView;
}

namespace shell {

class MainView : public VIewBase, public board::HomeGuide {
public:
    // Set when the player leaves the garden for the puzzle; read and cleared by the next home screen.
    static inline bool isFromGarden = false;

    engine::Button *btn_garden = nullptr, *btn_comb = nullptr, *btn_friend = nullptr, *btn_spin = nullptr,
                   *btn_sign = nullptr, *btn_saveBox = nullptr, *btn_money = nullptr, *btn_head = nullptr,
                   *btn_gold = nullptr, *btn_redpack = nullptr;
    engine::GameObject *topBg = nullptr, *top = nullptr, *goldIcon = nullptr, *redpackIcon = nullptr, *btm_grid = nullptr;
    engine::Image* head = nullptr;
    engine::Text *tx_gold = nullptr, *tx_redPackage = nullptr, *tx_falseMoney = nullptr, *tx_spinNum = nullptr;
    engine::Text *tx_addGold = nullptr, *tx_addRedpack = nullptr, *tx_addBox = nullptr, *tx_addFalseMoney = nullptr;
    engine::GameObject *go_addGold = nullptr, *go_addRedpack = nullptr, *go_addBox = nullptr, *go_addFalseMoney = nullptr;
    engine::GameObject *point_spin = nullptr, *point_sign = nullptr, *point_box = nullptr, *point_garden = nullptr,
                       *point_redpack = nullptr, *point_gold = nullptr;

    // The red-packet tutorial (step 4) is running, and its tutorial view.
    bool isNewGuiding = false;
    engine::Weak<board::NewGuidanceView> newGuidView;
    // The lift canvas of the counter the coins fly to, while they fly.
    engine::Weak<engine::Canvas> titleCan;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;

    // Tutorial steps 4 and 8, asked by the board at level start.
    void ShowGuid() override;

    void CheckPoint();
    void CheckPoint_spin(const std::any& = {});
    void CheckPoint_sign(const std::any& = {});
    void CheckPoint_box(const std::any& = {});
    void CheckPoint_graden();
    // 0 the gold dot, 1 the red-packet dot, -1 both; other values change nothing.
    void CheckPoint_Money(int all);

    void Show_Title_redpack_canclick();
    void Close_Title_redpack_canclick();
    void Show_Title_btnGarden_canclick();

    // Bus handlers.
    void RefreshMoney(const std::any& data);
    void OnAddMoneyShowEff(const std::any& data);
    void OnAddMoneyShow_Title(const std::any& data);
    void OnBtnGardenShow_Title(const std::any& data);
    void OnVideoSuccess(const std::any& data);
    void OnAddBoxShow_Title(const std::any& data);
    void OnAddBoxShowEff(const std::any& data);
    void OnAddFalseMoneyShowEff(const std::any& data);
    void CheckPoint_MoneyEvent(const std::any& data);

    // The sorting order of a lifted counter or button: above the overlays and the tutorial view.
    static constexpr int kLiftOrder = 312;
    // How far a gain label rises, and in how long (reference units, seconds).
    static constexpr float kGainRise = 90, kGainSeconds = 0.5f;

private:
    void bindButtons();
    void showCounters();
    void applyVisibility();
    void subscribe(bool on);
    void subscribeFeatureDots(bool on);
    // Makes `holder` draw at kLiftOrder (its canvas reused or added) and remembers it as titleCan.
    engine::Canvas* lift(engine::GameObject* holder);
    static void drop(engine::GameObject* holder);
    void dropTitle();
    // The gain label's rise; `done` runs when it has hidden again.
    void riseGain(engine::GameObject* holder, engine::Text* label, const std::string& text, std::function<void()> done);
    void countUp(bool gold);
    engine::Sequence CountUp(bool gold);
    void openWithdrawal(bool gold);
    bool ending() const;

    engine::SequenceHandle goldCount_, redpackCount_;
    bool featureDots_ = false;
};

// Registers the home screen for opening by name.
void RegisterHomeViews();

} // namespace shell
