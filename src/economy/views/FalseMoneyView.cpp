#include "economy/views/FalseMoneyView.h"

#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyFormat.h"
#include "economy/record/UserInfo.h"
#include "economy/ports/PlayArea.h"
#include "economy/views/ViewSupport.h"
#include "economy/views/WithdrawalLamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <spdlog/spdlog.h>

namespace economy {

void FalseMoneyView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_close", btn_close);
    b.Bind("btn_tx", btn_tx);
    b.Bind("tx_money", tx_money);
    b.Bind("tx_money_left", tx_money_left);
    b.Bind("process", process);
    b.Bind("go_bg", go_bg);
    b.Bind("lamp", lamp);
}

void FalseMoneyView::OnOpen() {
    const GameMgr* g = GameMgr::Instacne;
    if (!(g ? g->dataConfig.has200 : GameDataConfig{}.has200)) {
        spdlog::info("[economy] pseudo money is off (has200); its screen does not open");
        Close();
        return;
    }
    shown_ = true;
    engine::Services::Get<PlayArea>().SetUIModel(true);
    go_bg->localPosition.y = -800;
    engine::Tweens::LocalMoveY(go_bg, 40, 0.5f).SetEase(engine::Ease::Linear);
    SetBtnFunc(btn_close);
    btn_close->onClick.AddListener([this] {
        views::ClickSound();
        Close();
    });
    SetBtnFunc(btn_tx);
    btn_tx->onClick.AddListener([] { views::Tip("未达成提现条件"); });
    float x = UserInfo::Instance().falseMoneyNum;
    if (x >= kThreshold) x = GameMgr::kFalseMoneyCap;
    tx_money->text = "<size=150>" + FormatPrice(x) + "</size>元";
    tx_money_left->text =
        "仅差" + FormatMoney2(static_cast<double>(kThreshold) - static_cast<double>(x)) + "元即可提现";
    process->fillAmount = std::clamp(x / kThreshold, 0.0f, 1.0f);
    StartLamp(this, lamp, LampContent::falseMoney);
}

void FalseMoneyView::OnDestroy() {
    if (shown_) engine::Services::Get<PlayArea>().SetUIModel(false);
}

} // namespace economy
