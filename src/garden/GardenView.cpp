/*
 * Drives the orchard screen: it draws the state of GardenDM and the player record, and turns taps
 * into model calls, adverts or other views. OnOpen fetches the data model and builds the order
 * slots first, because the refreshes and handlers set up after them read both. From then on bus
 * events, the cool-down check in Update and the day timer lead to the matching Refresh method,
 * which sets its part of the screen anew from the model. The two tutorial steps share guidStep and
 * guideView; guidStep holds 9 or 11 until closeGuide puts it back to 0.
 */
#include "garden/GardenView.h"

#include "board/guide/NewGuidanceView.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "garden/FruitTreeViews.h"
#include "garden/GardenDM.h"
#include "garden/GardenGroundItem.h"
#include "garden/GardenGrowth.h"
#include "garden/detail/GardenLinks.h"
#include "sdk/ADIDs.h"
#include "shell/event/EventMgr.h"
#include "shell/overlay/LoadingView.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <string>

namespace garden {
namespace {

using shell::EventMgr;
using shell::EventNames;

// Keeps one entry per node, in the same order, even when a child is absent; im_icon or tx_num then
// stays null and RefreshOrder tests for it. Dropping such a node would shift the later slots
// against the wagons in carItems.
std::vector<OrderItem> orderItems(const std::vector<engine::GameObject*>& nodes) {
    std::vector<OrderItem> out;
    for (engine::GameObject* node : nodes) {
        OrderItem it;
        it.go = node;
        if (auto* icon = node->FindChild("im_icon")) it.im_icon = icon->GetComponent<engine::Image>();
        if (auto* num = node->FindChild("tx_num")) it.tx_num = num->GetComponent<engine::Text>();
        out.push_back(it);
    }
    return out;
}

} // namespace

// The keys are the layout's field names, and three of them fill a member of another name:
// "groundItems", "curOrderItems" and "nextOrderItems" give plain nodes, from which OnOpen builds
// the members that do bear those names.
void GardenView::BindFields(engine::FieldBinder& b) {
    b.BindList("groundItems", groundNodes);
    b.BindList("curOrderItems", curOrderNodes);
    b.BindList("carItems", carItems);
    b.BindList("nextOrderItems", nextOrderNodes);
    b.Bind("btn_water", btn_water);
    b.Bind("btn_worm", btn_worm);
    b.Bind("go_track", go_track);
    b.Bind("huochetou", huochetou);
    b.Bind("go_order_cd", go_order_cd);
    b.Bind("im_order_cd", im_order_cd);
    b.Bind("tx_order_cd", tx_order_cd);
    b.Bind("go_nextOrder", go_nextOrder);
    b.Bind("tx_total_num", tx_total_num);
    b.Bind("go_reward", go_reward);
    b.Bind("btn_reward", btn_reward);
    b.Bind("im_reward_process", im_reward_process);
    b.Bind("tx_reward_desc", tx_reward_desc);
    b.Bind("btn_tree", btn_tree);
    b.Bind("btn_moneyTree", btn_moneyTree);
    b.Bind("btn_track", btn_track);
    b.BindList("btn_reds", btn_reds);
    b.Bind("hand", hand);
    b.Bind("point_water", point_water);
    b.Bind("point_worm", point_worm);
}

void GardenView::OnOpen() {
    dm = &shell::DataModelManager::Instance().GetDataModel<GardenDM>();
    curOrderItems = orderItems(curOrderNodes);
    nextOrderItems = orderItems(nextOrderNodes);
    // 1. The plots, in index order.
    groundItems.clear();
    for (std::size_t i = 0; i < groundNodes.size(); ++i) {
        // A node whose parts don't bind is left out of groundItems, yet the later plots still get
        // their node index i in Init. So a position in groundItems may differ from the plot's
        // index: if node 1 fails, plot 2 sits at position 1.
        auto* item = groundNodes[i]->AddComponent<GardenGroundItem>();
        if (!item->BindParts()) continue;
        groundItems.push_back(item);
        item->Init(static_cast<int>(i), this);
    }
    // 2.
    hand->SetActive(false);
    btn_tree->gameObject()->SetActive(false);
    // 3.
    RefreshOrder();
    // 4.
    SetBtnFunc(btn_water);
    btn_water->onClick.AddListener([this] { Water(); });
    SetBtnFunc(btn_worm);
    btn_worm->onClick.AddListener([this] { RemoveWrom(); });
    SetBtnFunc(btn_reward);
    btn_reward->onClick.AddListener([this] { ClickOrderReward(); });
    // Both trees share one handler, though btn_tree has just been hidden.
    for (engine::Button* tree : {btn_tree, btn_moneyTree}) {
        SetBtnFunc(tree);
        tree->onClick.AddListener([this] { ClickTree(); });
    }
    SetBtnFunc(btn_track);
    btn_track->onClick.AddListener([this] { ClickTrack(); });
    // The bus gets delegates bound to this view, so each Add here needs its matching Remove in
    // OnDestroy; otherwise an event could reach a destroyed view.
    EventMgr::Add(EventNames::CompleteGroundOrderTask, EventMgr::MyDelegate::Bind<&GardenView::OnOrderTask>(this));
    EventMgr::Add(EventNames::CompleteGroundOrderAllTask, EventMgr::MyDelegate::Bind<&GardenView::OnOrderAllTask>(this));
    EventMgr::Add(EventNames::WaterOrWromTree, EventMgr::MyDelegate::Bind<&GardenView::OnWaterOrWorm>(this));
    EventMgr::Add(EventNames::OnCheckPoint_WaterOrWorm, EventMgr::MyDelegate::Bind<&GardenView::OnCheckPoint>(this));
    // 5., 6.
    RefreshReward();
    // One-shot timer; checkNewDay arms the next one itself.
    Invoke("CheckNewDay", [this] { checkNewDay(); }, dm->CheckOrderDayTime());
    // 7. Floating red packets.
    for (std::size_t i = 0; i < btn_reds.size(); ++i) {
        // The parent node is what gets shown and hidden, and its active flag is the only record of
        // whether a packet is out. ShowRedpack and ClickRedpack rely on the same node.
        btn_reds[i]->gameObject()->parent()->SetActive(false);
        SetBtnFunc(btn_reds[i]);
        // Copied into a constant so that each listener captures its own packet's number.
        const int index = static_cast<int>(i);
        btn_reds[i]->onClick.AddListener([this, index] { ClickRedpack(index); });
    }
    const economy::GameMgr* g = economy::GameMgr::Instacne;
    // Tested only at opening: if the flag is off now, no packets are scheduled for as long as this
    // view lives. The first packet also waits one full interval.
    if (g && g->redPackFuncState) {
        const float every = static_cast<float>(GardenDM::DataConfig().showRedpackageInteralTime_Level);
        InvokeRepeating("ShowRedpack", [this] { ShowRedpack(); }, every, every);
    }
    // 8.
    RefreshPoints();
    if (shell::LoadingView* loading = shell::LoadingView::instance()) loading->Hide();
    StartCoroutine(links::AfterDelay(0.05f, [this] { checkPlotGuide(); }));
    // The locomotive puffs along its rails.
    engine::Tweens::LocalMoveY(huochetou, huochetou->localPosition.y + 6, 0.35f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void GardenView::OnDestroy() {
    EventMgr::Remove(EventNames::CompleteGroundOrderTask, EventMgr::MyDelegate::Bind<&GardenView::OnOrderTask>(this));
    EventMgr::Remove(EventNames::CompleteGroundOrderAllTask, EventMgr::MyDelegate::Bind<&GardenView::OnOrderAllTask>(this));
    EventMgr::Remove(EventNames::WaterOrWromTree, EventMgr::MyDelegate::Bind<&GardenView::OnWaterOrWorm>(this));
    EventMgr::Remove(EventNames::OnCheckPoint_WaterOrWorm, EventMgr::MyDelegate::Bind<&GardenView::OnCheckPoint>(this));
    links::CloseGuide(guideView);
}

// Hides everything first and then shows what applies, so slots left over from a longer order can't
// linger. There are three cases: order unfinished (track only), finished but not yet sold (track
// and hand), and sold (cool-down clock in place of the track).
void GardenView::RefreshOrder() {
    for (auto& it : curOrderItems) it.go->SetActive(false);
    for (engine::GameObject* car : carItems) car->SetActive(false);
    for (auto& it : nextOrderItems) it.go->SetActive(false);
    go_track->SetActive(false);
    go_order_cd->SetActive(false);
    hand->SetActive(false);
    huochetou->SetActive(false);
    const bool complete = dm->CheckIsCompleteAllOrder();
    if (complete && links::User().lastCompleteOrderTime > 0) {
        // The clock shows only if another order waits, the same condition under which Update keeps
        // it moving.
        go_order_cd->SetActive(dm->HasNextOrder());
    } else {
        hand->SetActive(complete);
        go_track->SetActive(true);
        huochetou->SetActive(true);
        std::size_t slot = 0;
        for (const auto& [seed, line] : dm->curGardenOrder()) {
            // Each line needs both a slot and a wagon, so the shorter list sets the limit and
            // further lines aren't drawn.
            if (slot >= curOrderItems.size() || slot >= carItems.size()) break;
            carItems[slot]->SetActive(true);
            OrderItem& it = curOrderItems[slot];
            it.go->SetActive(true);
            if (it.im_icon) it.im_icon->sprite = links::Picture("code_" + std::to_string(seed));
            if (it.tx_num) it.tx_num->text = std::to_string(line.completeNum) + "/" + std::to_string(line.targetNum);
            ++slot;
        }
    }
    go_nextOrder->SetActive(dm->HasNextOrder());
    std::size_t slot = 0;
    for (const auto& [seed, line] : dm->nextGardenOrder()) {
        if (slot >= nextOrderItems.size()) break;
        OrderItem& it = nextOrderItems[slot++];
        it.go->SetActive(true);
        if (it.im_icon) it.im_icon->sprite = links::Picture("code_" + std::to_string(seed));
        // A waiting order has no progress yet, so only its target is shown, not "done/target" as
        // above.
        if (it.tx_num) it.tx_num->text = std::to_string(line.targetNum);
    }
    tx_total_num->text = dm->GetCurOrderProcess();
}

void GardenView::RefreshReward() {
    // Negative means there is no reward to show and hides the whole block, 0 means one is ready,
    // and a positive value is the number of orders still to go.
    const int a = dm->GetRewardLeftOrder();
    go_reward->SetActive(a >= 0);
    if (a < 0) return;
    engine::GameObject* chest = btn_reward->gameObject();
    engine::Tweens::Kill(chest);
    // The bounce may be stopped halfway, so the scale is put back to 1 before the chest is drawn
    // again. Without this the chest could stay enlarged, and a new bounce would start from the
    // wrong size.
    chest->localScale = {1, 1, 1};
    if (a == 0) {
        tx_reward_desc->text = "领取奖励";
        im_reward_process->fillAmount = 1;
        // The chest bounces while its reward waits.
        engine::Tweens::Scale(chest, 1.1f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        tx_reward_desc->text = "还差" + std::to_string(a) + "笔订单可领取奖励";
        // Measured against three orders: 3 left gives an empty bar, 2 left about 0.33 and 1 left
        // about 0.67.
        im_reward_process->fillAmount = 1.0f - static_cast<float>(a) / 3.0f;
    }
}

void GardenView::RefreshPoints() {
    point_water->SetActive(dm->CanWater());
    point_worm->SetActive(dm->CanWorm());
}

// Counts down the pause between a sold order and the next one. It does nothing without server
// time, before a sale (lastCompleteOrderTime at 0) or when no order waits.
void GardenView::Update() {
    economy::UserInfo& u = links::User();
    if (!GardenDM::HasServerTime() || u.lastCompleteOrderTime <= 0 || !dm->HasNextOrder()) return;
    const economy::DateTime now = GardenDM::Now();
    double e = now.SecondsSince(economy::DateTime(u.lastCompleteOrderTime));
    // A sale time ahead of the clock would stretch the wait beyond orderCDTime, so it is moved to
    // now and the countdown starts over in full.
    if (e < 0) {
        u.lastCompleteOrderTime = now.Ticks();
        e = 0;
    }
    const int cd = GardenDM::DataConfig().orderCDTime;
    if (e >= cd) {
        dm->CheckOrder(true, false);
        RefreshOrder();
        // Leaves before the clock is drawn, since the remainder would be zero or negative here.
        return;
    }
    im_order_cd->fillAmount = static_cast<float>(1.0 - e / cd);
    // Dropping the fraction of e rounds the remainder up: with a cool-down of 60 s and 15.4 s gone
    // the text gets 45, and at 59.9 s it still gets 1. The ring above uses the exact value, about
    // 0.74 in the first case.
    tx_order_cd->text = ClockText(cd - static_cast<std::int64_t>(e));
}

void GardenView::checkNewDay() {
    dm->CheckOrder(false, false);
    RefreshOrder();
    RefreshReward();
    // Arms the timer again after the order check, so the check recurs while the view is open.
    Invoke("CheckNewDay", [this] { checkNewDay(); }, dm->CheckOrderDayTime());
}

void GardenView::Water() {
    // Any tap on the button ends tutorial step 11, even if no tree can be watered.
    if (guidStep == 11) closeGuide(btn_water->gameObject());
    links::ClickBtn();
    if (dm->CanWater()) {
        if (shell::UIMgr* ui = shell::UIMgr::Instance()) ui->Open<WaterView>();
    } else {
        links::Tips("没有可以浇水的果树");
    }
}

void GardenView::RemoveWrom() {
    links::ClickBtn();
    if (dm->CanWorm()) {
        if (shell::UIMgr* ui = shell::UIMgr::Instance()) ui->Open<WormView>();
    } else {
        links::Tips("没有可以除虫的果树");
    }
}

void GardenView::ClickOrderReward() {
    links::ClickBtn();
    // Refuses a negative result too, not just orders still missing.
    if (dm->GetRewardLeftOrder() != 0) {
        links::Tips("未达成领取条件");
        return;
    }
    engine::Weak<GardenView> self(this);
    economy::GameMgr* g = economy::GameMgr::Instacne;
    // Hands the controller the first milestone that is reached in iteration order and not yet
    // collected. This must happen before the packet opens, because the callback clears it and may
    // run at once if the packet can't open.
    for (const auto& [m, collected] : links::User().orderRewardDayDic) {
        if (m > 0 && !collected) {
            if (g) g->redpackMilestone = m;
            break;
        }
    }
    links::OpenMilestoneRedpack(this, [self] {
        if (economy::GameMgr* live = economy::GameMgr::Instacne) live->redpackMilestone.reset();
        // Goes through links::Model() and not dm, because the view may be gone by now; only the
        // redraw below needs it alive.
        links::Model().GetRewardOrder();
        if (GardenView* v = self.get(); v && !v->gameObject()->isDestroying()) v->RefreshReward();
    });
}

void GardenView::ClickTree() {
    links::ClickBtn();
    dm->ClickTree();
    const economy::GameMgr* g = economy::GameMgr::Instacne;
    // The advert needs a level above no_fullScreen_lvl and a lucky draw: with
    // p_fullScreen_tree_click at 30, draws 0 to 29 pass.
    if (g && links::User().curLevelID > g->adConfig.no_fullScreen_lvl &&
        engine::Random::Range(0, 100) < g->adConfig.p_fullScreen_tree_click)
        links::FullScreen(sdk::ADIDs::id_rand_full);
    // The tree shakes its coins at every tap.
    engine::GameObject* tree = btn_moneyTree->gameObject();
    engine::Tweens::Kill(tree, true);
    // An even number of yoyo loops brings the tree back to the angle it started from, here after 4
    // × 0.08 = 0.32 s. The money tree shakes whichever of the two buttons was tapped.
    engine::Tweens::Rotate(tree, 4, 0.08f).SetLoops(4, engine::LoopType::Yoyo);
}

void GardenView::ClickTrack() {
    links::ClickBtn();
    // Opens the order view only while no sale time is set; during the cool-down a tap does no more
    // than click.
    if (links::User().lastCompleteOrderTime != 0) return;
    if (shell::UIMgr* ui = shell::UIMgr::Instance()) ui->Open<FruitTreeOrderView>();
}

// Shows one more packet per call, picked at random among the hidden ones, and does nothing once
// all are out.
void GardenView::ShowRedpack() {
    std::vector<int> hidden;
    for (std::size_t i = 0; i < btn_reds.size(); ++i)
        if (!btn_reds[i]->gameObject()->parent()->activeSelf()) hidden.push_back(static_cast<int>(i));
    if (hidden.empty()) return;
    const int pick = hidden[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(hidden.size())))];
    btn_reds[static_cast<std::size_t>(pick)]->gameObject()->parent()->SetActive(true);
}

void GardenView::ClickRedpack(int i) {
    links::ClickBtn();
    engine::Weak<GardenView> self(this);
    // The packet disappears only when this callback runs, which may be after the view has closed,
    // hence the weak reference and the isDestroying test.
    links::FloatingRedpack([self, i] {
        GardenView* v = self.get();
        if (v && !v->gameObject()->isDestroying()) v->btn_reds[static_cast<std::size_t>(i)]->gameObject()->parent()->SetActive(false);
    });
}

// Common end of both tutorial steps. The highlighted node must be the one that was lifted, or the
// lifted one keeps its raised canvas; null is accepted and skips the lowering.
void GardenView::closeGuide(engine::GameObject* highlighted) {
    links::CloseGuide(guideView);
    guideView.reset();
    links::Highlight(highlighted, false);
    guidStep = 0;
}

void GardenView::ClosePlotGuide() {
    if (guidStep != 9) return;
    closeGuide(groundNodes.empty() ? nullptr : groundNodes[0]);
}

// Step 9 shows for a player with an empty plot 0 and no completed order, and the saved flag keeps
// it from showing twice. If it doesn't apply, the check moves on to step 11, so the two never
// start together.
void GardenView::checkPlotGuide() {
    const protocol::GroundInfo* plot0 = dm->curGround().Find(0);
    if (engine::Settings::GetInt("NewGuid_9", 0) == 0 && plot0 && plot0->plantSeed == 0 &&
        links::User().orderTotalCountForCompleted == 0 && !groundNodes.empty()) {
        // Saved as soon as the step is shown, not when it is finished, so leaving halfway doesn't
        // bring it back.
        engine::Settings::SetInt("NewGuid_9", 1);
        guidStep = 9;
        guideView = links::ShowGuide(9, groundNodes[0]->position());
        links::Highlight(groundNodes[0], true);
        return;
    }
    DelayCheckWaterGuide();
}

void GardenView::DelayCheckWaterGuide() { StartCoroutine(links::NextFrame([this] { checkWaterGuide(); })); }

void GardenView::checkWaterGuide() {
    const protocol::GroundInfo* plot0 = dm->curGround().Find(0);
    // Step 11 is the follow-up to step 9: plot 0 must now be planted and still growing, with no
    // order completed yet.
    if (engine::Settings::GetInt("NewGuid_11", 0) != 0 || !plot0 || plot0->plantSeed == 0 || plot0->isComplete ||
        links::User().orderTotalCountForCompleted != 0)
        return;
    engine::Settings::SetInt("NewGuid_11", 1);
    guidStep = 11;
    guideView = links::ShowGuide(11, btn_water->gameObject()->position());
    links::Highlight(btn_water->gameObject(), true);
}

void GardenView::OnOrderTask(const std::any&) { RefreshOrder(); }
void GardenView::OnOrderAllTask(const std::any&) { RefreshReward(); }
void GardenView::OnCheckPoint(const std::any&) { RefreshPoints(); }

// Applies a finished watering (0) or worm removal (1) to the model, then lets the plots show the
// result.
void GardenView::OnWaterOrWorm(const std::any& data) {
    int v = 0;
    // The pointer form of any_cast gives null on a payload that isn't an int, so v stays 0 and the
    // event counts as watering.
    if (const int* i = std::any_cast<int>(&data)) v = *i;
    std::vector<int> cleared;
    if (v == 1) cleared = dm->RemoveWorm();
    else dm->WaterCutTime();
    for (GardenGroundItem* item : groundItems) {
        if (v == 0) item->PlayWater();
        else if (std::find(cleared.begin(), cleared.end(), item->index) != cleared.end()) item->PlayWorm();
        item->CheckProcess();
        item->CheckGround();
    }
    if (auto* g = economy::GameMgr::Instacne) g->CheckUserDataLocalAndServer();
    RefreshPoints();
}

} // namespace garden
