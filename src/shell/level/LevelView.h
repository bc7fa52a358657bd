// LevelView: the level screen (layout "LevelPanel") over the board — the level number, the goal
// slots with the counts still to collect, the moves box, the star bar, the booster buttons with
// their rewarded-video offers, the skip button once every goal is met, the four floating red
// packets around the screen, the small red packet sitting on a board cell, the withdrawal ticker,
// and on entry the automatic save box or lucky wheel. It follows the board through the bus
// (ChangeLevelTarget, ChangeLevelLimit, CompleteOneTarget, CompleteLevelAllTarget,
// ChangeToolsState) and reads the board's live counters through LevelHost; videos, red packets,
// tuning, the clock and analytics come through LevelOffers. Screens of other folders (SaveBoxView,
// SpinView) open by name.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/core/Weak.h"
#include "shell/view/VIewBase.h"

#include <any>
#include <map>
#include <memory>
#include <vector>

namespace config {
struct LevelData;
}
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace shell {

class LevelView : public VIewBase {
public:
    // One goal slot of the layout: its icon and the count still to collect.
    struct TargetItem {
        engine::GameObject* go = nullptr;
        engine::Image* im_icon = nullptr;
        engine::Text* tx_Num = nullptr;
    };

    // Layout fields.
    engine::GameObject* top = nullptr;
    engine::GameObject* top_btm = nullptr;
    engine::GameObject* btm_top = nullptr;
    engine::GameObject* toolGo = nullptr;
    std::vector<engine::Button*> btn_tools;  // fields btn_tools, btn_tools_2, btn_tools_3: hammer, spring fist, anvil
    engine::GameObject* go_limit = nullptr;
    engine::Text* tx_limitNum = nullptr;
    std::vector<engine::GameObject*> targetSlots;
    std::vector<TargetItem> targetItems;
    engine::Image* starProcess = nullptr;
    std::vector<engine::GameObject*> starGos;
    engine::Text* tx_level = nullptr;
    engine::Button* btn_Skip = nullptr;
    engine::Button* btn_small_red = nullptr;
    engine::GameObject* redPackageGo = nullptr;
    engine::GameObject* lampGo = nullptr;
    std::vector<engine::Button*> reds;  // the four floating packets, each inside its holder
    engine::GameObject* lampPre = nullptr;  // ticker row template (tx_desc, tx_price)

    // Kept for the process: which floating packets are showing, and whether the automatic save-box /
    // lucky-wheel check has run.
    static inline bool redStates[4] = {false, false, false, false};
    static inline bool showSpin = false;

    std::shared_ptr<const config::LevelData> curLvlData;
    int curStarCount = 0;
    // Goal code -> its goal icon (the board flies collected items there).
    std::map<int, engine::GameObject*> targetGoDic;
    int smallposIndex = -1;
    std::map<int, engine::Weak<engine::GameObject>> eff_Tools;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;

    void InitLevel();
    void SetSamllRedPos(engine::Vector3 position);
    void OnClickSmallRedpack();
    void SetToolsGo(bool show);
    engine::Vector3 GetTargetPos() const;
    void ShowTarget_Up(bool up);

    // Bus handlers.
    void OnChangeTarget(const std::any& data);
    void OnChangeLimit(const std::any& data);
    void OnCompleteOnTarget(const std::any& data);
    void OnCompleteLevelAllTarget(const std::any& data);
    void CheckToolsState(const std::any& data = {});
    void OnClickTool(int index);
    void ShowRed();

    // The booster offer of button i: placement, offer text and value, confirmation text and value.
    struct ToolOffer {
        const char* placement;
        const char* offer;
        int offerValue;
        const char* confirm;
        int confirmValue;
    };
    static const ToolOffer kToolOffers[3];

    // The room the screen's bars take above and below the board, in reference pixels from the
    // screen's top and bottom edges, as the layout describes them: the top bar (below the safe-area
    // offset) with the floating packets' row and the ticker stacked under it down to the board's
    // upper line `max_height`; the booster bar standing on `btm_top`. Known before the screen
    // opens, so that the board can be fitted to the rest.
    struct BarRoom {
        float top = 0, bottom = 0;
    };
    static BarRoom BoardRoom();

    // Stars earned by a collected fraction: 3 from 0.7, 2 from 0.45, 1 from 0.2, else 0.
    static int StarsForFraction(float fraction);

private:
    void ShowLimit();
    void PlaceBars();
    engine::GameObject* smallRedHolder() const;
    engine::GameObject* redHolder(std::size_t k) const;
    engine::Sequence IELamp();
    engine::Sequence DelayCheckCurDaySaveBox();
    engine::Sequence IESpinAfterSaveBox();
    void OpenSpinOnce();
    void ListLampRow(engine::GameObject* row);
    engine::GameObject* CopyLampRow();
    bool subscribed_ = false;
};

} // namespace shell
