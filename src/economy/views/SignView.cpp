/*
 * Runs the check-in board on two sources: UserInfo for the streak and today's work, SignDM for
 * which rewards are collected and for paying them. OnOpen joins the parallel lists bound from the
 * layout into SignItem cells, and Refresh repaints the header and each cell from the current
 * record. A click on a reward is checked here, passed to SignDM, and followed by a repaint now and
 * another when the answer comes.
 */
#include "economy/views/SignView.h"

#include "economy/controller/GameMgr.h"
#include "economy/controller/Links.h"
#include "economy/daily/DailyAnalytics.h"
#include "economy/ports/PlayArea.h"
#include "economy/daily/SaveBoxDM.h"
#include "economy/daily/SignDM.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "shell/event/EventMgr.h"

#include <fmt/format.h>

#include <algorithm>

namespace economy {

namespace {
constexpr const char* kSignInter = "20021";  // id_sign_view_inter
constexpr int kGardenUnlockLevel = 4;

SignDM& SignModel() { return shell::DataModelManager::Instance().GetDataModel<SignDM>(); }
PlayArea& SignPlay() { return engine::Services::Get<PlayArea>(); }
// Falls back to 6 while no game manager exists, so the header still shows a threshold.
int signLeastWork() { return GameMgr::Instacne ? GameMgr::Instacne->dataConfig.signDayCompleteWaterOrWormLeastNum : 6; }
void signClick() {
    if (GameMgr::Instacne) GameMgr::Instacne->ClickBtn();
}
} // namespace

// Paints the cell from the arguments alone and keeps no state. For a 7-day reward, a streak of 3
// shows "3/7" and fills the bar to about 0.43; a streak of 9 shows "9/7" with the bar clamped to
// 1. The casts matter, as integer division would give 0 until the goal is reached. The button and
// the collected mark exclude each other.
void SignItem::Refresh(int index, int streak, bool collected) {
    const auto i = static_cast<std::size_t>(index);
    const int days = protocol::kSignDays[i];
    tx_desc->text = std::to_string(days);
    tx_num->text = fmt::format("{}/{}", streak, days);
    tx_momey->text = fmt::format("{}元", protocol::kSignDaysReward[i]);
    im_process->fillAmount = std::clamp(static_cast<float>(streak) / static_cast<float>(days), 0.0f, 1.0f);
    im_got->SetActive(collected);
    btn_reward->gameObject()->SetActive(!collected);
}

void SignView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_close", btn_close);
    b.Bind("btn_garden", btn_garden);
    b.Bind("tx_day", tx_day);
    b.Bind("tx_least", tx_least);
    b.Bind("tx_today", tx_today);
    b.BindList("tx_momey", tx_momey);
    b.BindList("tx_num", tx_num);
    b.BindList("tx_desc", tx_desc);
    b.BindList("im_process", im_process);
    b.BindList("btn_reward", btn_reward);
    b.BindList("im_got", im_got);
}

void SignView::OnOpen() {
    CheckDailyRollover();
    SignPlay().SetUIModel(true);
    SetBtnFunc(btn_close);
    btn_close->onClick.AddListener([this] { Close(); });
    SetBtnFunc(btn_garden);
    btn_garden->onClick.AddListener([this] { goGarden(); });
    items.clear();
    // Only btn_reward's size limits the loop; the other five lists are indexed with the same i, so
    // the layout must bind them at least as long.
    const std::size_t n = std::min<std::size_t>(protocol::kSignRewardCount, btn_reward.size());
    for (std::size_t i = 0; i < n; ++i) {
        items.push_back({tx_momey[i], tx_num[i], tx_desc[i], im_process[i], btn_reward[i], im_got[i]});
        SetBtnFunc(btn_reward[i]);
        btn_reward[i]->onClick.AddListener([this, i] { OnClickReward(static_cast<int>(i)); });
    }
    Refresh();
    daily::TrackPopShow("天天打卡弹窗");
    daily::ShowViewInter(kSignInter);
}

void SignView::Refresh() {
    const UserInfo& u = UserInfo::Instance();
    tx_day->text = std::to_string(u.completeSignContinuityDay);
    tx_least->text = std::to_string(signLeastWork());
    tx_today->text = fmt::format("{}/{}", u.completeWaterOrWormNumDay, signLeastWork());
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].Refresh(static_cast<int>(i), u.completeSignContinuityDay, SignModel().IsCollected(static_cast<int>(i)));
}

// An already collected reward ends with a tip and no analytics. A streak that is too short sends
// state 4 and then also the click event with state 2 at the end, which an accepted claim sends
// too.
void SignView::OnClickReward(int index) {
    signClick();
    SignDM& model = SignModel();
    if (model.IsCollected(index)) {
        links::Views().ShowTips("已领取过该奖励！");
        return;
    }
    if (UserInfo::Instance().completeSignContinuityDay < model.signDays[static_cast<std::size_t>(index)]) {
        links::Views().ShowTips("未达成领取条件");
        daily::Track("clock_on", {{"activity_state", "打卡失败"}}, {{"activity_state_value", 4}});
    } else {
        // The answer may arrive after the screen has gone, so the callback holds a weak reference
        // and does nothing then. It repaints on success and failure alike, since Refresh reads the
        // result from the models.
        engine::Weak<SignView> self(this);
        model.AddReward(index, [self](bool) {
            if (SignView* v = self.get()) v->Refresh();
        });
        Refresh();
        shell::EventMgr::Invoke(shell::EventNames::OnCheckPoint_sign);
    }
    daily::Track("clock_on", {{"activity_state", "点击打卡"}}, {{"activity_state_value", 2}});
}

void SignView::OnClickSignReward() {
    daily::Track("pop_click", {{"packet_kind", "红包券"}},
                 {{"level_number", SignPlay().curLevel()}, {"is_need_view_ad", 0}, {"packet_money", 1}});
}

// Closes the board before any check, so the player leaves it even when the garden stays shut.
// Level 4 or lower gets the tip; from level 5 the garden opens, unless the game is just ending.
void SignView::goGarden() {
    Close();
    PlayArea& play = SignPlay();
    if (!play.IsBoardActive()) return;
    signClick();
    if (UserInfo::Instance().curLevelID <= kGardenUnlockLevel) {
        links::Views().ShowTips("通过第4关开启果园赚现金");
        return;
    }
    if (!play.isGameEnding()) play.EnterGarden();
}

void SignView::OnClose() {
    SignPlay().SetUIModel(false);
    daily::TrackPopClose();
}

} // namespace economy
