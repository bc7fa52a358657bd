/*
 * Drives the home screen: opening it picks the puzzle or garden layout, fills counters and red
 * dots from the player record and subscribes to the event bus; destruction undoes the
 * subscriptions. Money events carry an untyped payload that is reduced to an integer, 0 choosing
 * gold and other values red packets. A credit first lifts its counter, then a label rises while
 * the number counts up, and the end of the rise drops the counter through the shared titleCan. The
 * tutorial lifts the same holders, so closing it also clears titleCan. The fallback for HomeLinks
 * is defined here too.
 */
#include "shell/home/MainView.h"

#include "board/CombCtrl.h"
#include "board/guide/NewGuidanceView.h"
#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyDM.h"
#include "economy/record/UserInfo.h"
#include "economy/views/AvatarImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ADIDs.h"
#include "sdk/SDKMgr.h"
#include "sdk/SenKeys.h"
#include "shell/asset/ResMgr.h"
#include "shell/event/EventMgr.h"
#include "shell/home/HomeLinks.h"
#include "shell/model/LvlDM.h"
#include "shell/overlay/LoadingView.h"
#include "shell/view/GuidedView.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace shell {

namespace {

using Ev = EventMgr::MyDelegate;

// The home screen's own view of the economy: the record, the controller's tuning (its defaults
// when there is no controller) and its last credits.
economy::UserInfo& User() { return economy::UserInfo::Instance(); }

// Looks the controller up on each call, so its tuning replaces the defaults as soon as it exists.
// The static defaults object lets the function return a reference in both cases.
const economy::GameDataConfig& Config() {
    static const economy::GameDataConfig defaults;
    return economy::GameMgr::Instacne ? economy::GameMgr::Instacne->dataConfig : defaults;
}

LvlDM& Levels() { return DataModelManager::Instance().GetDataModel<LvlDM>(); }
economy::MoneyDM& Money() { return DataModelManager::Instance().GetDataModel<economy::MoneyDM>(); }
const HomeLinks& Links() { return engine::Services::Get<HomeLinks>(); }

// Does nothing without a controller, so the button handlers can call it unconditionally.
void Click() {
    if (auto* g = economy::GameMgr::Instacne) g->ClickBtn();
}

// Sends one event with two parallel dictionaries: the given text under the activity-state key, and
// the constant 1 under its value key.
void Track(const char* event, const char* state) {
    sdk::StringDic texts;
    texts.Set(sdk::SenKeys::event_kv_activity_state, state);
    sdk::IntDic ints;
    ints.Set("activity_state_value", 1);
    sdk::SDKMgr::Instance()->TrackEventArray(event, std::move(texts), ints);
}

// Yields null when there is no view manager, so a caller that uses the view must test it.
VIewBase* OpenNamed(const char* view) {
    UIMgr* ui = UIMgr::Instance();
    return ui ? ui->OpenByName(view) : nullptr;
}

void Toast(const char* text) {
    if (UIMgr* ui = UIMgr::Instance()) ui->ShowTips(text);
}

// A bus payload as an integer: the raisers send int, 64-bit counts or bool.
int IntOf(const std::any& data, int otherwise = 0) {
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, so the
    // types can be tried in turn. An empty payload matches none of them and gives `otherwise`.
    if (const auto* v = std::any_cast<int>(&data)) return *v;
    if (const auto* v = std::any_cast<std::int64_t>(&data)) return static_cast<int>(*v);
    if (const auto* v = std::any_cast<bool>(&data)) return *v ? 1 : 0;
    return otherwise;
}

// A missing counter, text that is not a number and a number too large for int all give 0, so a
// count-up then starts from zero instead of throwing inside the sequence.
int ParseShown(const engine::Text* counter) {
    try {
        return counter ? std::stoi(counter->text) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Rounds to two places, so 3.14159 gives "3.14". The buffer size bounds snprintf: a longer result
// is cut at 31 characters.
std::string TwoDecimals(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    return buf;
}

// The shortest decimal form of a float, as the default formatting prints it.
std::string DefaultDecimal(float value) {
    // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 12 gives "12",
    // and 1234567 gives "1.23457e+06".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

// Both overloads accept null, so a layout without the object is simply left alone.
void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// The parent is what gets lifted, so whatever sits beside the button under it rises too; a button
// without a parent is its own holder. Unlike SetShown, this needs a non-null component.
engine::GameObject* HolderOf(engine::Component* c) {
    engine::GameObject* o = c->gameObject();
    return o->parent() ? o->parent() : o;
}

} // namespace

// The strings are the lookup keys for the layout's fields, so renaming a member here must not
// change its string.
void MainView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_garden", btn_garden);
    b.Bind("btn_comb", btn_comb);
    b.Bind("btn_friend", btn_friend);
    b.Bind("btn_spin", btn_spin);
    b.Bind("btn_sign", btn_sign);
    b.Bind("btn_saveBox", btn_saveBox);
    b.Bind("btn_money", btn_money);
    b.Bind("btn_head", btn_head);
    b.Bind("btn_gold", btn_gold);
    b.Bind("btn_redpack", btn_redpack);
    b.Bind("topBg", topBg);
    b.Bind("top", top);
    b.Bind("head", head);
    b.Bind("tx_gold", tx_gold);
    b.Bind("tx_redPackage", tx_redPackage);
    b.Bind("goldIcon", goldIcon);
    b.Bind("redpackIcon", redpackIcon);
    b.Bind("tx_falseMoney", tx_falseMoney);
    b.Bind("btm_grid", btm_grid);
    b.Bind("tx_addGold", tx_addGold);
    b.Bind("go_addGold", go_addGold);
    b.Bind("tx_addRedpack", tx_addRedpack);
    b.Bind("go_addRedpack", go_addRedpack);
    b.Bind("tx_addBox", tx_addBox);
    b.Bind("go_addBox", go_addBox);
    b.Bind("tx_addFalseMoney", tx_addFalseMoney);
    b.Bind("go_addFalseMoney", go_addFalseMoney);
    b.Bind("point_spin", point_spin);
    b.Bind("point_sign", point_sign);
    b.Bind("point_box", point_box);
    b.Bind("point_garden", point_garden);
    b.Bind("point_redpack", point_redpack);
    b.Bind("point_gold", point_gold);
    b.Bind("tx_spinNum", tx_spinNum);
}

void MainView::OnOpen() {
    UIMgr* ui = UIMgr::Instance();
    LvlDM& lvl = Levels();
    // Read once, so that the layout branch and the ad test further down agree on the scene.
    const bool garden = lvl.SceneModel == 1;
    bindButtons();
    if (ui) ui->LoadBG(lvl.SceneModel);

    // The offset stretches the backdrop and pushes the bar down by the same amount: with 60, topBg
    // becomes 370 high in the puzzle layout and top moves to y = -60 in either layout.
    const float offset = ResMgr::Instance().offsetHeight;
    if (garden) {
        SetShown(topBg, false);
        OpenNamed("GardenView");
        SetShown(btn_comb, true);
        SetShown(btn_garden, false);
        gameObject()->SetAsLastSibling();
        // The board never starts in the garden: nothing else uncovers the scene.
        if (auto* loading = LoadingView::instance()) loading->Hide();
    } else {
        SetShown(topBg, true);
        if (auto* rt = topBg->GetComponent<engine::RectTransform>()) rt->sizeDelta = {1080, offset + 310};
        SetShown(btn_comb, false);
        SetShown(btn_garden, true);
        const bool unlocked = Links().IsUnlockGarden();
        // A locked garden button stays active with an alpha of 1/255, so its listener can still
        // answer with the unlock hint. OnBtnGardenShow_Title later restores full alpha.
        if (auto* image = btn_garden->gameObject()->GetComponent<engine::Image>()) image->color.a = unlocked ? 1.0f : 1.0f / 255;
        if (engine::GameObject* lockIcon = btn_garden->gameObject()->FindChild("lock")) lockIcon->SetActive(!unlocked);
    }
    if (auto* rt = top->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({rt->anchoredPosition().x, -offset});

    showCounters();
    CheckPoint_Money(-1);
    subscribe(true);

    economy::ShowHead(this, head);
    // Publishes this screen's objects on the view manager, so they must be replaced whenever a new
    // home screen opens.
    if (ui) {
        ui->goldPos = goldIcon;
        ui->redpackPos = redpackIcon;
        ui->gardPos = btn_garden->gameObject();
        ui->btnMoney = btn_money->gameObject();
    }

    // Only a return from the garden to the puzzle asks for this interstitial; the flag is static
    // because the view that set it is not the one that reads it.
    if (isFromGarden && !garden) {
        static const economy::GameADConfig adDefaults;
        const auto& ads = economy::GameMgr::Instacne ? economy::GameMgr::Instacne->adConfig : adDefaults;
        sdk::SDKMgr::Instance()->ShowAds_rand_inter(sdk::ADIDs::id_person_inter, ads.p_inter_garder_lvl_show,
                                                     ads.t_inter_garder_lvl_delay);
    }
    // Cleared outside the condition, so a home screen opened in the garden uses the flag up as
    // well and no later opening sees a stale one.
    isFromGarden = false;

    // Has to follow the layout branch above, because CheckPoint_graden looks at whether btn_garden
    // is active.
    CheckPoint();
    subscribeFeatureDots(true);
    applyVisibility();
    tx_falseMoney->text = TwoDecimals(User().falseMoneyNum);
    engine::UiSystem::Refresh(gameObject());
}

// The bus handlers hold a raw pointer to this view, so a raise after destruction would call into a
// dead object unless they are removed here. A counter still lifted is dropped as well.
void MainView::OnDestroy() {
    subscribe(false);
    subscribeFeatureDots(false);
    dropTitle();
}

void MainView::bindButtons() {
    for (engine::Button* b : {btn_garden, btn_comb, btn_friend, btn_spin, btn_sign, btn_saveBox, btn_money, btn_head,
                              btn_gold, btn_redpack})
        SetBtnFunc(b);
    // The flag must be set before EnterLvl, since the home screen opened for the puzzle reads it.
    btn_comb->onClick.AddListener([] {
        isFromGarden = true;
        Click();
        Levels().EnterLvl(0);
    });
    btn_garden->onClick.AddListener([this] {
        Click();
        // The lock test comes before ending(), so a locked garden gives its hint even while the
        // level is ending.
        if (!Links().IsUnlockGarden()) return Toast("通过第4关开启果园赚现金");
        if (!ending()) Levels().EnterLvl(1);
    });
    btn_friend->onClick.AddListener([this] {
        if (ending()) return;
        Click();
        Toast("此功能暂未开启！");
    });
    btn_saveBox->onClick.AddListener([this] {
        if (ending()) return;
        Click();
        OpenNamed("SaveBoxView");
        Track(sdk::SenKeys::event_name_safe_box, "点击保险箱icon");
    });
    btn_sign->onClick.AddListener([this] {
        if (ending()) return;
        Click();
        OpenNamed("SignView");
        Track(sdk::SenKeys::event_name_clock_on, "点击天天打卡icon");
    });
    btn_spin->onClick.AddListener([this] {
        Click();
        // curLevelID 1 is still refused and 2 passes, although applyVisibility shows the button
        // only from level 4.
        if (User().curLevelID <= 1) return Toast("第二关开启");
        if (ending()) return;
        OpenNamed("SpinView");
        Track(sdk::SenKeys::event_name_Turntable, "点击幸运转盘icon");
    });
    btn_head->onClick.AddListener([this] {
        Click();
        if (!ending()) OpenNamed("PersonalCenterView");
    });
    btn_money->onClick.AddListener([this] {
        Click();
        if (!ending()) OpenNamed("FalseMoneyView");
    });
    btn_gold->onClick.AddListener([this] {
        if (!ending()) openWithdrawal(true);
    });
    btn_redpack->onClick.AddListener([this] {
        if (!ending()) openWithdrawal(false);
    });
}

bool MainView::ending() const { return Levels().isGameEnding; }

void MainView::openWithdrawal(bool gold) {
    // Taken before anything changes, because the callback below needs to know whether this tap
    // belonged to tutorial step 4. Gold taps never do.
    const bool guided = !gold && isNewGuiding;
    if (guided) {
        // The tutorial view may already be gone or on its way out, so it is closed only while it
        // is alive and not being destroyed.
        if (auto* view = newGuidView.get(); view && !view->gameObject()->isDestroying()) view->CloseNewGuid();
        newGuidView.reset();
        Close_Title_redpack_canclick();
        if (board::CombCtrl* board = board::CombCtrl::Live()) board->SetHomeGuiding(false);
    }
    Click();
    // The answer may arrive after this screen has gone. The withdrawal view opens regardless, and
    // only the tutorial flag needs the home screen, hence the weak reference.
    engine::Weak<MainView> self(this);
    Money().RequestConfig([self, gold, guided](bool ok) {
        if (!ok) return;
        VIewBase* view = OpenNamed(gold ? "GoldWithdrawalView" : "RedpackWithdrawalView");
        if (guided) {
            // Step 5 is the withdrawal view's own.
            if (auto* next = dynamic_cast<GuidedView*>(view)) next->ShowGuid();
            else spdlog::info("[shell] the red-packet withdrawal view does not take the tutorial's step 5");
            if (MainView* v = self.get()) v->isNewGuiding = false;
        }
    });
    // Reports the tap itself, whatever the configuration request answers.
    Track(gold ? sdk::SenKeys::event_name_gold_withdraw : sdk::SenKeys::event_name_packet_withdraw,
          gold ? "点击金币提现icon" : "点击红包券提现icon");
}

void MainView::showCounters() {
    tx_gold->text = std::to_string(User().goldNum);
    tx_redPackage->text = std::to_string(User().redPackageNum);
}

void MainView::applyVisibility() {
    const int level = User().curLevelID;
    // The pseudo-money button needs the has200 switch and level 2 or higher, while the three
    // feature buttons below wait for level 4.
    SetShown(btn_money, Config().has200 && level > 1);
    SetShown(btm_grid, true);
    for (engine::Button* b : {btn_saveBox, btn_sign, btn_spin}) SetShown(b, level > 3);
}

// One list serves both directions, so a handler added here is also removed. A freshly bound
// handler matches the stored one because equality compares target and method, not the closure.
void MainView::subscribe(bool on) {
    auto apply = [on](EventNames name, const Ev& handler) {
        if (on) EventMgr::Add(name, handler);
        else EventMgr::Remove(name, handler);
    };
    apply(EventNames::RefreshMoney, Ev::Bind<&MainView::RefreshMoney>(this));
    apply(EventNames::OnAddMoneyShowEff, Ev::Bind<&MainView::OnAddMoneyShowEff>(this));
    apply(EventNames::OnAddMoneyShow_Title, Ev::Bind<&MainView::OnAddMoneyShow_Title>(this));
    apply(EventNames::OnBtnGardenShow_Title, Ev::Bind<&MainView::OnBtnGardenShow_Title>(this));
    apply(EventNames::OnVideoSuccess_RewardRedpack, Ev::Bind<&MainView::OnVideoSuccess>(this));
    apply(EventNames::OnAddBoxShow_Title, Ev::Bind<&MainView::OnAddBoxShow_Title>(this));
    apply(EventNames::OnAddBoxShowEff, Ev::Bind<&MainView::OnAddBoxShowEff>(this));
    apply(EventNames::OnAddFalseMoneyShowEff, Ev::Bind<&MainView::OnAddFalseMoneyShowEff>(this));
    apply(EventNames::OnCheckPointMoneyEvent, Ev::Bind<&MainView::CheckPoint_MoneyEvent>(this));
}

void MainView::subscribeFeatureDots(bool on) {
    // Makes a repeated call with the same state a no-op, so the handlers are never added twice.
    if (featureDots_ == on) return;
    featureDots_ = on;
    auto apply = [on](EventNames name, const Ev& handler) {
        if (on) EventMgr::Add(name, handler);
        else EventMgr::Remove(name, handler);
    };
    apply(EventNames::OnCheckPoint_spin, Ev::Bind<&MainView::CheckPoint_spin>(this));
    apply(EventNames::OnCheckPoint_sign, Ev::Bind<&MainView::CheckPoint_sign>(this));
    apply(EventNames::OnCheckPoint_box, Ev::Bind<&MainView::CheckPoint_box>(this));
}

// ---- Red dots -----------------------------------------------------------------------------------

void MainView::CheckPoint() {
    CheckPoint_spin();
    CheckPoint_sign();
    CheckPoint_box();
    CheckPoint_graden();
    CheckPoint_Money(-1);
}

void MainView::CheckPoint_spin(const std::any&) {
    // With a total of 10 and 7 spins used, the label shows "3" and the dot is on; at 10 used the
    // label is empty and the dot is off.
    const int left = Config().spinTotalNum - User().spinNum;
    SetShown(point_spin, User().spinNum < Config().spinTotalNum);
    tx_spinNum->text = left > 0 ? std::to_string(left) : "";
}

void MainView::CheckPoint_sign(const std::any&) { SetShown(point_sign, Links().SignHasCanCollect()); }

void MainView::CheckPoint_box(const std::any&) { SetShown(point_box, User().boxRedPackageNum_before > 0); }

void MainView::CheckPoint_graden() {
    // In the garden layout this button is hidden, so its dot is left as it was.
    if (btn_garden->gameObject()->activeSelf()) SetShown(point_garden, Links().GardenHasCanGetSeed());
}

void MainView::CheckPoint_Money(int all) {
    if (all != 0 && all != 1 && all != -1) return;
    // The two tests let -1 through both, 0 through the gold one only and 1 through the red-packet
    // one only.
    if (all != 1) SetShown(point_gold, Money().HasCanGollectGold());
    if (all != 0) SetShown(point_redpack, Money().HasCanCollectRedpack());
}

// The default of 2 lies outside the accepted set, so a payload that is not a number changes no dot
// instead of being taken for gold.
void MainView::CheckPoint_MoneyEvent(const std::any& data) { CheckPoint_Money(IntOf(data, 2)); }

// ---- Lifting the counters -----------------------------------------------------------------------

engine::Canvas* MainView::lift(engine::GameObject* holder) {
    // Reuses a canvas left by an earlier lift, so repeated lifts do not pile up components.
    // Assigning titleCan is left to the caller.
    auto* canvas = holder->GetComponent<engine::Canvas>();
    if (!canvas) canvas = holder->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kLiftOrder;
    if (UIMgr* ui = UIMgr::Instance()) canvas->worldCamera = ui->mCamera;
    return canvas;
}

// The holder draws with the screen again. The canvas stays, switched off, for the next lift.
void MainView::drop(engine::GameObject* holder) {
    if (!holder) return;
    if (auto* canvas = holder->GetComponent<engine::Canvas>()) canvas->overrideSorting = false;
}

// titleCan is weak, so a canvas destroyed in the meantime reads as null and only the reference is
// reset.
void MainView::dropTitle() {
    if (engine::Canvas* canvas = titleCan.get()) canvas->overrideSorting = false;
    titleCan.reset();
}

void MainView::Show_Title_redpack_canclick() { lift(HolderOf(btn_redpack)); }

void MainView::Close_Title_redpack_canclick() {
    drop(HolderOf(btn_redpack));
    // OnAddMoneyShow_Title may have stored this same canvas; forgetting it keeps a later dropTitle
    // from touching a holder already dropped.
    if (titleCan.get() && titleCan->gameObject() == HolderOf(btn_redpack)) titleCan.reset();
}

void MainView::Show_Title_btnGarden_canclick() { lift(btn_garden->gameObject()); }

// ---- Money arriving -----------------------------------------------------------------------------

void MainView::OnAddMoneyShow_Title(const std::any& data) {
    // Dropping the previous counter first means a gold credit following a red-packet one does not
    // leave both lifted.
    dropTitle();
    const int kind = IntOf(data);
    titleCan = lift(kind != 0 ? HolderOf(btn_redpack) : HolderOf(btn_gold));
}

void MainView::riseGain(engine::GameObject* holder, engine::Text* label, const std::string& text, std::function<void()> done) {
    label->text = text;
    // Stops a rise still in progress, which would otherwise keep moving the holder and hide it
    // halfway through the new one. The label then starts again at y = 0 with its depth kept.
    engine::Tweens::Kill(holder);
    holder->localPosition = {0, 0, holder->localPosition.z};
    holder->SetActive(true);
    engine::Tweens::LocalMoveY(holder, kGainRise, kGainSeconds).SetEase(engine::Ease::Linear).OnComplete([holder, done] {
        holder->SetActive(false);
        if (done) done();
    });
}

void MainView::OnAddMoneyShowEff(const std::any& data) {
    const bool gold = IntOf(data) == 0;
    const auto* g = economy::GameMgr::Instacne;
    // The gain is read from the controller when the event is raised, and without a controller the
    // label shows "+0".
    const int amount = g ? (gold ? g->addGoldNum : g->addRedpackNum) : 0;
    engine::Weak<MainView> self(this);
    riseGain(gold ? go_addGold : go_addRedpack, gold ? tx_addGold : tx_addRedpack, "+" + std::to_string(amount), [self] {
        if (MainView* v = self.get()) v->dropTitle();
    });
    // Starts together with the rise, not after it; only the dropping of the counter waits for the
    // label to hide.
    countUp(gold);
}

void MainView::countUp(bool gold) {
    engine::SequenceHandle& running = gold ? goldCount_ : redpackCount_;
    // Two counts on one text would overwrite each other every frame. The replacement goes on from
    // the number shown at that moment.
    if (running) StopCoroutine(running);
    running = StartCoroutine(CountUp(gold));
}

// From the number shown to the balance in 0.5 s, never jumping back below what is shown.
engine::Sequence MainView::CountUp(bool gold) {
    engine::Text* counter = gold ? tx_gold : tx_redPackage;
    const double start = ParseShown(counter);
    float t = 0;
    while (true) {
        // Read again each frame, so a credit that lands during the count is included in the
        // target.
        const double end = gold ? User().goldNum : User().redPackageNum;
        // Doubling the frame time brings t to 1 after half a second. From 100 to 180 with a 0.1 s
        // frame, t is 0.2 and the text 116; the cap at 1 makes the last write the exact balance.
        t = std::min(1.0f, t + 2 * engine::Time::deltaTime);
        counter->text = std::to_string(static_cast<long long>(start + (end - start) * t));
        if (t >= 1) break;
        co_await engine::WaitFrame();
    }
    // The red dot is updated only once the counter has reached the balance.
    CheckPoint_Money(gold ? 0 : 1);
    (gold ? goldCount_ : redpackCount_) = {};
}

void MainView::RefreshMoney(const std::any& data) {
    // The payload's value is not used: its mere presence makes the counters jump to the balances,
    // and an empty raise is ignored.
    if (data.has_value()) showCounters();
}

void MainView::OnVideoSuccess(const std::any& data) {
    if (IntOf(data) != 0) return;  // a red-packet video pays through its own screen
    if (UIMgr* ui = UIMgr::Instance()) ui->ShowMoneyEff(1, btn_saveBox->gameObject()->position(), 1);
}

// This lift is not kept in titleCan, so OnAddBoxShowEff works out the same holder again and drops
// it itself.
void MainView::OnAddBoxShow_Title(const std::any&) { lift(go_addBox->parent() ? go_addBox->parent() : go_addBox); }

void MainView::OnAddBoxShowEff(const std::any&) {
    const auto* g = economy::GameMgr::Instacne;
    engine::GameObject* holder = go_addBox->parent() ? go_addBox->parent() : go_addBox;
    riseGain(go_addBox, tx_addBox, "+" + std::to_string(g ? g->addBoxNum : 0), [holder] { drop(holder); });
}

void MainView::OnAddFalseMoneyShowEff(const std::any&) {
    const auto* g = economy::GameMgr::Instacne;
    engine::Weak<MainView> self(this);
    riseGain(go_addFalseMoney, tx_addFalseMoney, "+" + DefaultDecimal(g ? g->addFalseNum : 0), [self] {
        // The balance text changes only after the label has hidden, and takes the record's value
        // at that time.
        if (MainView* v = self.get()) v->tx_falseMoney->text = TwoDecimals(User().falseMoneyNum);
    });
}

void MainView::OnBtnGardenShow_Title(const std::any& data) {
    engine::GameObject* button = btn_garden->gameObject();
    if (IntOf(data) == 1) {
        lift(button);
        return;
    }
    // Any payload other than 1 ends the lift and shows the button as unlocked, without asking
    // HomeLinks.
    drop(button);
    if (auto* image = button->GetComponent<engine::Image>()) image->color = {1, 1, 1, 1};
    if (engine::GameObject* lockIcon = button->FindChild("lock")) lockIcon->SetActive(false);
}

// ---- Tutorial -----------------------------------------------------------------------------------

void MainView::ShowGuid() {
    const int level = Levels().curLevel();
    board::CombCtrl* board = board::CombCtrl::Live();
    bool shown = false;
    if (level <= 4 && engine::Settings::GetInt("NewGuid_4", 0) == 0 && User().redPackageNum >= Config().newUserRewardRedpack) {
        // Stored before the step is shown, so it is not offered again even if the player leaves in
        // the middle.
        engine::Settings::SetInt("NewGuid_4", 1);
        isNewGuiding = true;
        if (board) board->SetHomeGuiding(true);
        if (auto* view = board::NewGuidanceView::OpenGuide()) {
            newGuidView = view;
            view->Show(4, btn_redpack->gameObject()->position(), nullptr);
        }
        // Records the red-packet counter in titleCan, as an arriving credit would; the next call
        // lifts the same holder, which changes nothing further.
        OnAddMoneyShow_Title(1);
        Show_Title_redpack_canclick();
        shown = true;
    }
    if (level == Config().gardeGuidLevel && engine::Settings::GetInt("NewGuid_8", 0) == 0) {
        engine::Settings::SetInt("NewGuid_8", 1);
        if (auto* view = board::NewGuidanceView::OpenGuide()) view->Show(8, btn_garden->gameObject()->position(), nullptr);
        // The step closes itself after 3 s; the board hints again from then on.
        engine::Weak<MainView> self(this);
        Invoke("EndGuid8", [self] {
            MainView* v = self.get();
            // Step 4 can be started by the same ShowGuid call; while it runs, the board stays held
            // and openWithdrawal releases it instead.
            if (board::CombCtrl* b = board::CombCtrl::Live(); b && v && !v->isNewGuiding) b->SetHomeGuiding(false);
        }, 3.0f);
        shown = true;
    }
    // Nothing to show: the board must not wait for a step that never comes.
    if (!shown && board) board->SetHomeGuiding(false);
}

// ---- Registration -------------------------------------------------------------------------------

namespace {

// Reads the record on every call, so the garden unlocks the moment curLevelID goes from 4 to 5.
class RecordHomeLinks final : public HomeLinks {
public:
    bool SignHasCanCollect() const override { return false; }
    bool IsUnlockGarden() const override { return economy::UserInfo::Instance().curLevelID > 4; }
    bool GardenHasCanGetSeed() const override { return false; }
};

} // namespace

HomeLinks& HomeLinks::Fallback() {
    // Created on the first call and shared by later ones, so callers must not delete it.
    static RecordHomeLinks fallback;
    return fallback;
}

void RegisterHomeViews() { UIMgr::RegisterView<MainView>(); }

} // namespace shell
