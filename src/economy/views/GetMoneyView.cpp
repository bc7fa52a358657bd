#include "economy/views/GetMoneyView.h"

#include "economy/controller/GameMgr.h"
#include "economy/controller/Links.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "shell/asset/ResMgr.h"
#include "shell/event/EventMgr.h"
#include "shell/view/UIMgr.h"

#include <fmt/format.h>

namespace economy {

namespace {

constexpr const char* kFeedPlacement = "20023";
using Delegate = shell::EventMgr::MyDelegate;

} // namespace

void GetMoneyView::BindFields(engine::FieldBinder& b) {
    b.Bind("panel", panel);
    b.Bind("glow", glow);
    b.Bind("im_icon", im_icon);
    b.Bind("tx_num", tx_num);
    b.Bind("tx_title", tx_title);
    b.Bind("btn_get", btn_get);
}

void GetMoneyView::OnOpen() {
    SetBtnFunc(btn_get);
    btn_get->onClick.AddListener([this] { ClickGet(); });
    shell::EventMgr::Add(shell::EventNames::OnCheckFeed_Offset, Delegate::Bind<&GetMoneyView::OnCheckFeed_Offset>(this));
    subscribed_ = true;
    AdvertSink& adverts = links::Adverts();
    adverts.CloseFeed();
    if (UserInfo::Instance().curLevelID > 1) adverts.ShowFeed(kFeedPlacement);
    engine::Tweens::Rotate(glow, -359, 3).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
}

std::string GetMoneyView::AmountText(int ty, int gold, int coupons, float falseMoney) {
    if (ty == 0) return std::to_string(gold);
    if (ty == 1) return std::to_string(coupons);
    return fmt::format("{}<size=40>元</size>", falseMoney);
}

void GetMoneyView::Show(int ty, std::function<void()> complete, int index) {
    complete_ = std::move(complete);
    if (index >= 0 && index < static_cast<int>(titles.size())) tx_title->text = titles[static_cast<std::size_t>(index)];
    if (ty < 0 || ty > 2) return;
    mty = ty;
    const GameMgr* g = GameMgr::Instacne;
    tx_num->text = AmountText(ty, g ? g->addGoldNum : 0, g ? g->addRedpackNum : 0, g ? g->addFalseNum : 0.f);
    im_icon->sprite = shell::ResMgr::Instance().LoadSpinIcon(ty == 0 ? "spin_gold_1" : "spin_red_3");
}

void GetMoneyView::ClickGet() {
    if (taken_) return;
    taken_ = true;
    if (shell::UIMgr* ui = shell::UIMgr::Instance()) {
        if (mty == 0 || mty == 1) {
            ui->ShowMoneyEff(mty);
        } else if (mty == 2) {
            if (engine::GameObject* button = ui->btnMoney.get()) ui->ShowMoneyEff(1, button->position(), 2);
        }
    }
    if (links::Adverts().TakeRedpackVideoMark())
        shell::EventMgr::Invoke(shell::EventNames::OnVideoSuccess_RewardRedpack, false);
    auto complete = std::move(complete_);
    Close();
    if (complete) complete();
}

void GetMoneyView::OnClose() {
    links::Adverts().CloseFeed();
    Unsubscribe();
}

void GetMoneyView::OnDestroy() { Unsubscribe(); }

void GetMoneyView::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    shell::EventMgr::Remove(shell::EventNames::OnCheckFeed_Offset, Delegate::Bind<&GetMoneyView::OnCheckFeed_Offset>(this));
}

void GetMoneyView::OnCheckFeed_Offset(const std::any& data) {
    const float* offset = std::any_cast<float>(&data);
    if (!offset) return;
    if (auto* rt = panel->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 at = rt->anchoredPosition();
        rt->SetAnchoredPosition({at.x, at.y + *offset});
        engine::UiSystem::Refresh(panel);
    }
}

} // namespace economy
