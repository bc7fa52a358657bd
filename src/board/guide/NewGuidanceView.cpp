/*
 * Shows one tutorial step at a time over the interface and undoes its effects when the step is
 * finished. Show looks the step up in the table, places the hand and banner, and reports the step;
 * CloseNewGuid then acts on the step number Show stored. Steps 1 and 2 work as a pair: the first
 * switches the root's buttons off and the second switches them on again, so the list of those
 * buttons is shared by all views.
 */
#include "board/guide/NewGuidanceView.h"

#include "board/link/BoardAnalytics.h"
#include "board/link/LevelScreen.h"
#include "board/guide/GuideSteps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/storage/Settings.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

#include <vector>

namespace board {

namespace {
// Buttons of the interface root switched off while the root takes no input.
std::vector<engine::Weak<engine::Button>>& DisabledButtons() {
    // Static because CloseNewGuid closes the view after step 1, while the buttons stay off until
    // step 2 ends, possibly under another view object.
    static std::vector<engine::Weak<engine::Button>> buttons;
    return buttons;
}
} // namespace

NewGuidanceView* NewGuidanceView::OpenGuide() {
    shell::UIMgr* ui = shell::UIMgr::Instance();
    if (!ui) {
        spdlog::warn("[board] no view manager in this scene; the tutorial is not shown");
        return nullptr;
    }
    return ui->Open<NewGuidanceView>();
}

NewGuidanceView::NewGuidanceView() {
    for (int step = 1; step <= 13; ++step)
        if (auto row = FindGuideStep(step)) descDic[step] = row->desc;
}

void NewGuidanceView::BindFields(engine::FieldBinder& b) {
    b.Bind("hand", hand);
    b.Bind("ban", ban);
    b.Bind("tx_desc", tx_desc);
    b.Bind("black", black);
    b.Bind("black2", black2);
}

void NewGuidanceView::OnOpen() { instance = this; }

void NewGuidanceView::OnDestroy() {
    // A newer view may already have taken over `instance`; an older one being destroyed must not
    // clear it.
    if (instance.get() == this) instance.reset();
}

void NewGuidanceView::SetRootOrder(int order) {
    shell::UIMgr* ui = shell::UIMgr::Instance();
    engine::GameObject* root = ui ? ui->root.get() : nullptr;
    if (auto* canvas = root ? root->GetComponent<engine::Canvas>() : nullptr) canvas->sortingOrder = order;
}

// Switching off records just the buttons that were interactable, so switching on leaves alone
// those disabled for other reasons. A repeated switch-off adds no duplicates, and buttons
// destroyed in between are skipped through their weak references.
void NewGuidanceView::SetRootInput(bool on) {
    auto& disabled = DisabledButtons();
    if (on) {
        for (auto& w : disabled)
            if (auto* b = w.get()) b->interactable = true;
        disabled.clear();
        return;
    }
    shell::UIMgr* ui = shell::UIMgr::Instance();
    engine::GameObject* root = ui ? ui->root.get() : nullptr;
    if (!root) return;
    std::vector<engine::Button*> buttons;
    root->GetComponentsInChildren(buttons, true);
    for (auto* b : buttons)
        if (b->interactable) {
            b->interactable = false;
            disabled.emplace_back(b);
        }
}

void NewGuidanceView::Show(int step, engine::Vector3 handPos, engine::Image*) {
    const auto row = FindGuideStep(step);
    // A step without a row, such as 3, returns before mStep changes, so the step shown before
    // stays current and nothing is reported.
    if (!row) return;
    mStep = step;
    if (hand) {
        hand->SetPosition(handPos);
        // The offset is added in local space after the world position is set; the other way round,
        // SetPosition would overwrite it. Step 4 ends up 150 to the side of its target.
        hand->localPosition = hand->localPosition + engine::Vector3{row->handOffset.x, row->handOffset.y, 0};
        hand->localRotation = row->handTurned ? 180.0f : 0.0f;
        hand->localScale = {row->handScale, row->handScale, 1};
    }
    if (ban) {
        ban->localPosition = {0, row->bannerHeight, 0};
        ban->SetActive(row->showBanner);
    }
    if (tx_desc) tx_desc->text = descDic[step];
    if (black) black->SetActive(row->showBlack);
    if (step == 1) {
        SetRootOrder(kDimmedRootOrder);
        SetRootInput(false);
        engine::Services::Get<LevelScreen>().ShowToolBar(false);
    }
    // Step 8 closes by itself through plain Close, so it needs no press.
    if (step == 8) Invoke("Close", [this] { Close(); }, 3.0f);
    engine::Services::Get<BoardAnalytics>().TrackEventArray("new_user_guide", {{"activity_state", row->trackText}},
                                                            {{"activity_state_value", row->trackValue}}, {});
}

void NewGuidanceView::CloseNewGuid() {
    switch (mStep) {
    case 1:
        SetRootOrder(kRootOrder);
        engine::Services::Get<LevelScreen>().ShowToolBar(true);
        engine::Settings::SetInt("NewGuid_1", 1);
        break;
    case 2:
        // Both steps share one key: 1 means step 1 is done, 2 means step 2 is done as well.
        engine::Settings::SetInt("NewGuid_1", 2);
        SetRootInput(true);
        break;
    case 4:
        engine::Settings::SetInt("NewGuid_4", 2);
        break;
    default:
        break;
    }
    Close();
}

} // namespace board
