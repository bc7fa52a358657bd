/*
 * Drives the save box screen from SaveBoxDM, which holds the amounts and decides whether they can
 * be collected. OnOpen wires the buttons, subscribes to the feed banner's offset and calls
 * Refresh, which picks one of two buttons. OnClose undoes the play area flag, the banner and the
 * subscription, then runs the owner's callback. OnDestroy only drops the subscription, for a view
 * that goes away without closing.
 */
#include "economy/views/SaveBoxView.h"

#include "economy/controller/GameMgr.h"
#include "economy/controller/Links.h"
#include "economy/daily/DailyAnalytics.h"
#include "economy/ports/PlayArea.h"
#include "economy/daily/SaveBoxDM.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace economy {

namespace {
constexpr const char* kBoxFeed = "20025";
constexpr const char* kBoxInter = "20022";  // id_box_view_inter
constexpr float kGlowTurnSeconds = 3.0f;

SaveBoxDM& BoxModel() { return shell::DataModelManager::Instance().GetDataModel<SaveBoxDM>(); }
using BoxDelegate = shell::EventMgr::MyDelegate;
} // namespace

void SaveBoxView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_close", btn_close);
    b.Bind("btn_tow", btn_tow);
    b.Bind("btn_get", btn_get);
    b.Bind("tx_num", tx_num);
    b.Bind("tx_real", tx_real);
    b.Bind("glow", glow);
    b.Bind("tranParent", tranParent);
}

void SaveBoxView::OnOpen() {
    CheckDailyRollover();
    engine::Services::Get<PlayArea>().SetUIModel(true);
    // The resting height is read before the subscription below, because OnFeedOffset adds each
    // offset to it.
    if (auto* rt = tranParent->GetComponent<engine::RectTransform>()) panelY_ = rt->anchoredPosition().y;
    shell::EventMgr::Add(shell::EventNames::OnCheckFeed_Offset, BoxDelegate::Bind<&SaveBoxView::OnFeedOffset>(this));
    // Subscribed before ShowFeed further down, so an offset sent while the banner opens is not
    // missed.
    subscribed_ = true;
    SetBtnFunc(btn_close);
    btn_close->onClick.AddListener([this] { Close(); });
    SetBtnFunc(btn_tow);
    btn_tow->onClick.AddListener([] {
        links::Views().ShowTips("请明天领取！");
        daily::Track("safe_box", {{"activity_state", "点击领取奖励"}}, {{"activity_state_value", 2}});
    });
    SetBtnFunc(btn_get);
    btn_get->onClick.AddListener([this] { Collect(); });
    Refresh();
    daily::TrackPopShow("漂浮宝箱弹窗");
    // Linear easing keeps the speed constant across the loop seam, so the endless turn shows no
    // pause every 3 s.
    engine::Tweens::Rotate(glow, -360, kGlowTurnSeconds).SetEase(engine::Ease::Linear).SetLoops(-1);
    if (GameMgr::Instacne && GameMgr::Instacne->IsCanShowFeed()) links::Adverts().ShowFeed(kBoxFeed);
    daily::ShowViewInter(kBoxInter);
}

void SaveBoxView::Refresh() {
    const SaveBoxDM& m = BoxModel();
    const bool can = m.CanCollect();
    btn_tow->gameObject()->SetActive(!can);
    btn_get->gameObject()->SetActive(can);
    tx_num->text = std::to_string(m.ShownAmount());
    tx_real->text = m.YuanText();
}

// The calls after Close() use no member of the view, so they do not depend on it still existing.
void SaveBoxView::Collect() {
    BoxModel().Collect();
    Close();
    daily::Track("safe_box", {{"activity_state", "点击领取奖励"}}, {{"activity_state_value", 2}});
    shell::EventMgr::Invoke(shell::EventNames::OnCheckPoint_box);
}

// Works from the stored resting height, not the current one, so repeated events do not add up:
// offsets 100 and then 120 leave the panel at panelY_ + 120. A payload that is not a float is
// ignored.
void SaveBoxView::OnFeedOffset(const std::any& data) {
    const float* offset = std::any_cast<float>(&data);
    auto* rt = tranParent->GetComponent<engine::RectTransform>();
    if (!offset || !rt) return;
    // The offset is the banner's height in reference pixels.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, panelY_ + *offset});
}

// Both OnClose and OnDestroy come here; the flag makes the second call do nothing.
void SaveBoxView::unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    shell::EventMgr::Remove(shell::EventNames::OnCheckFeed_Offset, BoxDelegate::Bind<&SaveBoxView::OnFeedOffset>(this));
}

void SaveBoxView::OnClose() {
    engine::Services::Get<PlayArea>().SetUIModel(false);
    links::Adverts().CloseFeed();
    daily::TrackPopClose();
    unsubscribe();
    // The callback is moved out and the member cleared before it runs, so it fires once and may
    // itself assign a new onCloseEvent without losing it.
    if (auto run = std::move(onCloseEvent)) {
        onCloseEvent = nullptr;
        run();
    }
}

void SaveBoxView::OnDestroy() { unsubscribe(); }

} // namespace economy
