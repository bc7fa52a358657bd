/*
 * Drives the orchard's pop-ups, from binding their layout nodes to acting on clicks. GardenPopup
 * holds the shared part: the close button, the panel that moves with the feed banner, and the
 * tutorial guide. The derived views call its BindFields and OnOpen before doing their own work.
 * Counts and orders live in the user record and GardenDM, which the views read when they open or
 * refresh. Video rewards arrive in callbacks that may outlive the view, so those hold a Weak
 * pointer and test it before touching the view.
 */
#include "garden/FruitTreeViews.h"

#include "board/guide/NewGuidanceView.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "garden/GardenDM.h"
#include "garden/detail/GardenLinks.h"
#include "sdk/ADIDs.h"
#include "shell/event/EventMgr.h"

#include <spdlog/spdlog.h>

#include <string>

namespace garden {
namespace {

using shell::EventMgr;
using shell::EventNames;


// CommitOrder in GardenDM raises this count, so the tutorial steps guarded by it no longer start
// after the first sale.
bool neverSold() { return links::User().orderTotalCountForCompleted == 0; }

} // namespace

// ---- GardenPopup --------------------------------------------------------------------------------

void GardenPopup::BindFields(engine::FieldBinder& b) {
    b.Bind("panel", panel);
    b.Bind("btn_close", btn_close);
}

void GardenPopup::OnOpen() {
    // The resting height is taken before the listener is added, because OnFeedOffset adds each
    // offset to it and not to the current position. With a resting height of -40, an offset of 120
    // gives 80, and a later offset of 0 brings the panel back to -40.
    panelY_ = panel->localPosition.y;
    EventMgr::Add(EventNames::OnCheckFeed_Offset, EventMgr::MyDelegate::Bind<&GardenPopup::OnFeedOffset>(this));
    SetBtnFunc(btn_close);
    btn_close->onClick.AddListener([this] {
        links::ClickBtn();
        Close();
    });
}

void GardenPopup::OnDestroy() {
    // The delegate holds a bare `this`, so it has to be removed before the object goes; it must be
    // bound the same way as in OnOpen to match.
    EventMgr::Remove(EventNames::OnCheckFeed_Offset, EventMgr::MyDelegate::Bind<&GardenPopup::OnFeedOffset>(this));
    links::Highlight(guideTarget, false);
    links::CloseFeed();
}

// Accepts a float or a double. A payload of another type, an int included, counts as offset 0 and
// puts the panel back at its resting height.
void GardenPopup::OnFeedOffset(const std::any& data) {
    float offset = 0;
    if (const float* f = std::any_cast<float>(&data)) offset = *f;
    else if (const double* d = std::any_cast<double>(&data)) offset = static_cast<float>(*d);
    panel->localPosition.y = panelY_ + offset;
}

// Does nothing when no guide is alive, so click handlers can call it unconditionally. The target
// is cleared last, since Highlight still needs it.
void GardenPopup::closeGuide() {
    if (!guideView.Exists()) return;
    links::CloseGuide(guideView);
    guideView.reset();
    links::Highlight(guideTarget, false);
    guideTarget = nullptr;
}

// ---- FruitTreePlantingView ----------------------------------------------------------------------

void FruitTreePlantingView::BindFields(engine::FieldBinder& b) {
    GardenPopup::BindFields(b);
    b.BindList("items", itemNodes);
}

void FruitTreePlantingView::OnOpen() {
    GardenPopup::OnOpen();
    items.assign(itemNodes.size(), {});
    for (std::size_t i = 0; i < itemNodes.size(); ++i) {
        engine::GameObject* node = itemNodes[i];
        FruitTreePlantingItem& it = items[i];
        it.im_icon = links::Part<engine::Image>(node, "im_icon");
        it.orderSign = links::Part<engine::GameObject>(node, "orderSign");
        it.tx_name = links::Part<engine::Text>(node, "name");
        it.tx_Num = links::Part<engine::Text>(node, "name/tx_Num");
        it.btn = links::Part<engine::Button>(node, "btn");
        // The push order is the index that RefreshItem calls `look`: 0 plant, 1 get, 2 supplement.
        // It differs from the ItemState values, where supplement is 1 and get is 2, so a state
        // must not be used as an index here.
        for (const char* look : {"btn/look_plant", "btn/look_get", "btn/look_supplement"})
            it.btn_gos.push_back(links::Part<engine::GameObject>(node, look));
        SetBtnFunc(it.btn);
        const int index = static_cast<int>(i);
        // The button must exist in the layout; unlike the icon, texts and sign, it is used without
        // a null check.
        it.btn->onClick.AddListener([this, index] { ClickItem(index); });
        RefreshItem(index);
    }
    StartCoroutine(links::NextFrame([this] {
        if (engine::Settings::GetInt("NewGuid_10", 0) == 0 && neverSold() && !itemNodes.empty()) {
            // Stored as the guide is shown, so the step appears once. The feed is requested in the
            // other branch, which keeps it from loading alongside the guide.
            engine::Settings::SetInt("NewGuid_10", 1);
            guideTarget = itemNodes[0];
            guideView = links::ShowGuide(10, itemNodes[0]->position());
            links::Highlight(guideTarget, true);
        } else {
            links::Feed(sdk::ADIDs::id_furit_plant_btm_feed);
        }
    }));
}

void FruitTreePlantingView::OnDestroy() { GardenPopup::OnDestroy(); }

// Works out an item's state from the stock and the current order. Stock wins over need: with 2
// seeds in hand and an open order line the button says plant, while the order sign still shows.
// Without stock, an open line offers the video and anything else leads to the puzzle. ClickItem
// acts on the state stored here, so it must be refreshed after the stock changes.
void FruitTreePlantingView::RefreshItem(int i) {
    FruitTreePlantingItem& it = items[static_cast<std::size_t>(i)];
    const int code = i + 1;
    const int* stock = links::User().seedCodeNumDic.Find(code);
    it.num = stock ? *stock : 0;
    if (it.im_icon) it.im_icon->sprite = links::Picture("code_" + std::to_string(code));
    if (it.tx_Num) it.tx_Num->text = "x" + std::to_string(it.num);
    if (it.tx_name) it.tx_name->text = economy::GameMgr::GetSeedName(code);
    const bool needed = links::Model().HasSeedOrder_NoComplete(code);
    int look = 1;
    if (it.num > 0) {
        it.state = ItemState::planting;
        look = 0;
    } else if (needed) {
        it.state = ItemState::supplement;
        look = 2;
    } else {
        it.state = ItemState::get;
    }
    for (std::size_t k = 0; k < it.btn_gos.size(); ++k)
        if (it.btn_gos[k]) it.btn_gos[k]->SetActive(static_cast<int>(k) == look);
    if (it.orderSign) it.orderSign->SetActive(needed);
}

void FruitTreePlantingView::ClickItem(int i) {
    // Done before the network test, so a click dismisses the guide even when it leads nowhere.
    closeGuide();
    links::ClickBtn();
    if (!links::IsNet(true)) return;
    FruitTreePlantingItem& it = items[static_cast<std::size_t>(i)];
    const int code = i + 1;
    switch (it.state) {
    case ItemState::get:
        Close();
        links::EnterPuzzle();
        break;
    case ItemState::supplement: {
        engine::Weak<FruitTreePlantingView> self(this);
        links::RewardVideo(sdk::ADIDs::id_spin_video, [self, code, i] {
            // Asked when the reward arrives, not at the click, so it fits the order as it then
            // stands: a line at 1 of 4 gives 3 seeds. A line that is gone or already complete
            // gives none.
            const int need = links::Model().GetNeedSeedNum(code);
            if (need > 0) {
                links::User().seedCodeNumDic[code] += need;
                links::User().SaveUserInfo(true);
            }
            // The seeds are credited even if the pop-up has closed meanwhile; only the redraw
            // needs a live view.
            if (FruitTreePlantingView* v = self.get(); v && !v->gameObject()->isDestroying()) v->RefreshItem(i);
        });
        break;
    }
    case ItemState::planting: {
        // Copied out before Close, so that nothing below reads a member of the closing view.
        auto plant = plantSeed;
        Close();
        if (plant) plant(code);
        int& stock = links::User().seedCodeNumDic[code];
        // The callback has already run by now; the test keeps the count from dropping below zero
        // whatever it did to the stock.
        if (stock > 0) --stock;
        links::User().SaveUserInfo(true);
        break;
    }
    }
}

// ---- FruitTreeOrderView -------------------------------------------------------------------------

void FruitTreeOrderView::BindFields(engine::FieldBinder& b) {
    GardenPopup::BindFields(b);
    b.BindList("items", itemNodes);
    b.Bind("tx_desc", tx_desc);
    b.Bind("tx_money1", tx_money1);
    b.Bind("btn_ok", btn_ok);
}

void FruitTreeOrderView::OnOpen() {
    GardenPopup::OnOpen();
    items.assign(itemNodes.size(), {});
    for (std::size_t i = 0; i < itemNodes.size(); ++i) {
        FruitTreeOrderItem& it = items[i];
        it.go = itemNodes[i];
        it.im_icon = links::Part<engine::Image>(it.go, "im_icon");
        it.tx_num = links::Part<engine::Text>(it.go, "tx_num");
        it.tx_name = links::Part<engine::Text>(it.go, "tx_name");
        it.go_complete = links::Part<engine::GameObject>(it.go, "go_complete");
        it.btn_complete = links::Part<engine::Text>(it.go, "btn_complete/Text");
    }
    SetBtnFunc(btn_ok);
    btn_ok->onClick.AddListener([this] { ClickSell(); });
    Refresh();
    links::Feed(sdk::ADIDs::id_furit_plant_btm_feed);
    links::RandomInterstitial(sdk::ADIDs::id_order_view_inter);
}

void FruitTreeOrderView::OnDestroy() { GardenPopup::OnDestroy(); }

// Fills one row per seed code and hides the rows whose code has no line in the current order. It
// can be called again at any time, as it sets the rows from the order and keeps nothing between
// calls.
void FruitTreeOrderView::Refresh() {
    GardenDM& dm = links::Model();
    bool someIncomplete = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        FruitTreeOrderItem& it = items[i];
        const int code = static_cast<int>(i) + 1;
        const GroundOrder* line = dm.curGardenOrder().Find(code);
        it.go->SetActive(line != nullptr);
        if (!line) continue;
        if (it.tx_num) it.tx_num->text = std::to_string(line->completeNum) + "/" + std::to_string(line->targetNum);
        if (it.tx_name) it.tx_name->text = economy::GameMgr::GetSeedName(code);
        if (it.im_icon) it.im_icon->sprite = links::Picture("code_" + std::to_string(code));
        // A line with a target of 0 is not shown as done here, although GardenDM::IsComplete would
        // accept it; CreateOrder sets targets of at least 1.
        const bool done = line->targetNum > 0 && line->completeNum >= line->targetNum;
        if (it.go_complete) it.go_complete->SetActive(done);
        if (done && it.btn_complete) it.btn_complete->text = "已完成";
        if (!done) someIncomplete = true;
    }
    tx_desc->text = someIncomplete ? "再完成" + std::to_string(dm.GetRewardLeftOrder()) + "个订单，立即领取"
                                   : "已完成所有订单，提交订单立即领取";
    const int sold = dm.GetCompleteOrderNum();
    // The label steps with the day's completed orders: up to 5 shows 0.3, 6 to 9 shows 0.5, and 10
    // or more shows 1.
    tx_money1->text = sold > 9 ? "1元" : sold < 6 ? "0.3元" : "0.5元";
}

void FruitTreeOrderView::ClickSell() {
    links::ClickBtn();
    // CommitOrder does not test completeness itself, so this check has to come first.
    if (!links::Model().CheckIsCompleteAllOrder()) {
        links::Tips("需要完成所有的订单！");
        return;
    }
    links::Model().CommitOrder();
    Close();
}

// ---- WaterView ----------------------------------------------------------------------------------

void WaterView::BindFields(engine::FieldBinder& b) {
    GardenPopup::BindFields(b);
    b.Bind("btn_ok", btn_ok);
    b.Bind("btn_free", btn_free);
    b.Bind("tx_leftNum", tx_leftNum);
}

void WaterView::OnOpen() {
    GardenPopup::OnOpen();
    SetBtnFunc(btn_ok);
    SetBtnFunc(btn_free);
    btn_ok->onClick.AddListener([this] { ClickOk(); });
    btn_free->onClick.AddListener([this] { ClickOk(); });
    tx_leftNum->text = std::to_string(GardenDM::DataConfig().totalWaterDayNum - links::User().waterDayNum);
    // Exactly one of the two buttons is shown. Both run ClickOk, which looks at freeWater again,
    // so the record and not the button decides whether a video is needed.
    btn_free->gameObject()->SetActive(links::User().freeWater == 0);
    btn_ok->gameObject()->SetActive(!btn_free->gameObject()->activeSelf());
    StartCoroutine(links::NextFrame([this] {
        if (engine::Settings::GetInt("NewGuid_12", 0) == 0 && neverSold()) {
            engine::Settings::SetInt("NewGuid_12", 1);
            engine::GameObject* target =
                btn_free->gameObject()->activeSelf() ? btn_free->gameObject() : btn_ok->gameObject();
            guideTarget = target;
            guideView = links::ShowGuide(12, target->position());
            links::Highlight(target, true);
        } else {
            links::Feed(sdk::ADIDs::id_water_btm_feed);
        }
    }));
}

void WaterView::OnDestroy() { GardenPopup::OnDestroy(); }

// Checks the day's limit before the free watering, so an unused free one does not get past it. The
// day's count itself is not raised here but in GardenDM::WaterCutTime.
void WaterView::ClickOk() {
    closeGuide();
    economy::UserInfo& u = links::User();
    if (u.waterDayNum >= GardenDM::DataConfig().totalWaterDayNum) {
        links::Tips("今日已达上限！");
        return;
    }
    if (u.freeWater <= 0) {
        // Marked as used before the reward, so the next opening shows btn_ok instead of btn_free.
        u.freeWater += 1;
        reward();
        return;
    }
    engine::Weak<WaterView> self(this);
    links::RewardVideo(sdk::ADIDs::id_water_video, [self] {
        // The whole reward hangs on the view still being there; once it is gone, no watering event
        // is sent.
        if (WaterView* v = self.get(); v && !v->gameObject()->isDestroying()) v->reward();
    });
}

void WaterView::reward() {
    Close();
    // The payload tells listeners which action it was: 0 for watering, 1 for worm removal in
    // WormView.
    EventMgr::Invoke(EventNames::WaterOrWromTree, 0);
    links::Orchard({{"activity_state", "浇水"}}, {{"activity_state_value", 2}});
}

// ---- WormView -----------------------------------------------------------------------------------

void WormView::BindFields(engine::FieldBinder& b) {
    GardenPopup::BindFields(b);
    b.Bind("btn_ok", btn_ok);
    b.Bind("tx_leftNum", tx_leftNum);
}

void WormView::OnOpen() {
    GardenPopup::OnOpen();
    SetBtnFunc(btn_ok);
    btn_ok->onClick.AddListener([this] { ClickOk(); });
    tx_leftNum->text = std::to_string(GardenDM::DataConfig().totalWormDayNum - links::User().wormDayNum);
    links::Feed(sdk::ADIDs::id_worm_btm_feed);
}

void WormView::OnDestroy() { GardenPopup::OnDestroy(); }

void WormView::ClickOk() {
    // Tested at the click only; the count rises later, in GardenDM::RemoveWorm.
    if (links::User().wormDayNum >= GardenDM::DataConfig().totalWormDayNum) {
        links::Tips("今日已达上限！");
        return;
    }
    engine::Weak<WormView> self(this);
    links::RewardVideo(sdk::ADIDs::id_worm_video, [self] {
        // Only closing needs the view. The event goes out even if the pop-up has already gone.
        if (WormView* v = self.get(); v && !v->gameObject()->isDestroying()) v->Close();
        EventMgr::Invoke(EventNames::WaterOrWromTree, 1);
        links::Orchard({{"activity_state", "浇水"}}, {{"activity_state_value", 3}});
    });
}

} // namespace garden
