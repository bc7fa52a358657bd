/*
 * Runs the withdrawal screen, from the tier grid to the request sent to the server. CheckAll is
 * the full redraw: it rereads the balance and current tier, fills the items and selects one, and
 * it runs on opening, when late tier lists arrive and after a paid withdrawal. SelectItem shows
 * the chosen tier's state, and OnClickTX sends only the current tier. Tiers are compared by
 * address, so curConfig and each item's config must point into the same MoneyDM list. Callbacks
 * and coroutines hold the view weakly because they can outlive it.
 */
#include "economy/views/RedpackWithdrawalView.h"

#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyDM.h"
#include "economy/money/MoneyFormat.h"
#include "economy/record/UserInfo.h"
#include "economy/ports/PlayArea.h"
#include "economy/views/ViewSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "shell/asset/ResMgr.h"
#include "shell/event/EventMgr.h"
#include "shell/view/UIMgr.h"

namespace economy {
namespace {

using Bus = shell::EventMgr;
using Delegate = shell::EventMgr::MyDelegate;

constexpr int kGridColumns = 4;
constexpr float kCellW = 250, kCellH = 180;
constexpr float kDotMargin = 100; // the dotted background reaches this far past the grid

// Anchors the item to the grid's top centre and spreads the columns evenly about the middle. Index
// 5 is column 1, row 1, so x is (1 - 1.5) * 250 = -125 and y is -180.
void placeTierItem(engine::GameObject* go, int index) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    const int col = index % kGridColumns, row = index / kGridColumns;
    rt->SetAnchoredPosition({(col - (kGridColumns - 1) * 0.5f) * kCellW, -row * kCellH});
}

} // namespace

void RedPackWithdrawalItem::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_item", btn_item);
    b.Bind("tx_price", tx_price);
    b.Bind("label", label);
    b.Bind("tx_label", tx_label);
    b.BindList("go_bgs", go_bgs);
}

// Shows exactly one background; an index outside the list hides them all.
void RedPackWithdrawalItem::ShowBG(int i) {
    for (std::size_t k = 0; k < go_bgs.size(); ++k) go_bgs[k]->SetActive(static_cast<int>(k) == i);
}

void RedpackWithdrawalView::BindFields(engine::FieldBinder& b) {
    b.Bind("top", top);
    b.Bind("btn_close", btn_close);
    b.Bind("btn_tx", btn_tx);
    b.Bind("btn_record", btn_record);
    b.Bind("tx_redpack", tx_redpack);
    b.Bind("tx_money", tx_money);
    b.Bind("grid", grid);
    b.Bind("item", item);
    b.Bind("dotBg", dotBg);
    b.Bind("tx_condition", tx_condition);
    b.Bind("tx_progress", tx_progress);
    b.Bind("process", process);
    b.Bind("go_dailyNote", go_dailyNote);
}

void RedpackWithdrawalView::OnOpen() {
    if (auto* rt = top->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 at = rt->anchoredPosition();
        // Moves the top bar down from its layout position by the height ResMgr gives.
        rt->SetAnchoredPosition({at.x, at.y - shell::ResMgr::Instance().offsetHeight});
    }
    views::Play().SetUIModel(true);
    item->SetActive(false);
    // Without the tier lists this only fills in the balance; the request below brings it round
    // again.
    CheckAll();
    // Opened before the tier lists arrived (the home screen asks for them first): ask, then lay out.
    MoneyDM& money = views::Money();
    if (!money.goldData || !money.redpackData) {
        engine::Weak<RedpackWithdrawalView> self(this);
        // The success flag is ignored because CheckAll copes with a list that is still absent.
        money.RequestConfig([self](bool) {
            if (RedpackWithdrawalView* v = self.get()) v->CheckAll();
        });
    }
    SetBtnFunc(btn_close);
    btn_close->onClick.AddListener([this] {
        views::ClickSound();
        Close();
    });
    SetBtnFunc(btn_tx);
    btn_tx->onClick.AddListener([this] { OnClickTX(); });
    SetBtnFunc(btn_record);
    btn_record->onClick.AddListener([] {
        views::ClickSound();
        if (auto* ui = shell::UIMgr::Instance()) ui->OpenByName("MoneyRecordView");
    });
    views::Track("packet_withdraw", {{"activity_state", "展示提现页面"}}, {{"activity_state_value", 2}});
    // Keeps the balance current while the screen is up. The bus holds a delegate bound to this
    // view, so OnDestroy has to remove the same binding.
    Bus::Add(shell::EventNames::RefreshMoney, Delegate::Bind<&RedpackWithdrawalView::RefreshMoney>(this));
    subscribed_ = true;
    go_dailyNote->SetActive(views::RedpackMode() == 1);
}

// Undoes what OnOpen and ShowGuid set up. The flags keep it from removing a subscription that was
// never made or closing a guide this view is not showing.
void RedpackWithdrawalView::OnDestroy() {
    views::Play().SetUIModel(false);
    if (subscribed_)
        Bus::Remove(shell::EventNames::RefreshMoney, Delegate::Bind<&RedpackWithdrawalView::RefreshMoney>(this));
    subscribed_ = false;
    // The callback is moved out before it runs, so it is called at most once even if it leads back
    // here.
    if (onCloseUI) std::exchange(onCloseUI, nullptr)();
    if (guideShown_) views::Play().CloseGuide();
    guideShown_ = false;
}

void RedpackWithdrawalView::RefreshMoney(const std::any&) {
    const int coupons = UserInfo::Instance().redPackageNum;
    tx_redpack->text = std::to_string(coupons);
    // Divided as a double so that parts of a yuan survive: with a rate of 10000, 3000 coupons come
    // to 0.3.
    tx_money->text = FormatMoney2(static_cast<double>(coupons) / views::MoneyP()) + "元";
}

// Returns the item at the index, first building every missing one up to it, so positions in the
// list and places in the grid stay matched. Null means the layout could not be built or the item
// has since been destroyed.
RedPackWithdrawalItem* RedpackWithdrawalView::itemAt(int index) {
    while (static_cast<int>(items.size()) <= index) {
        auto* made = engine::Layouts::InstantiateWith<RedPackWithdrawalItem>("RedPackWithdrawalItem", grid);
        if (!made) return nullptr;
        // The size before the append is the new item's own index.
        placeTierItem(made->gameObject(), static_cast<int>(items.size()));
        views::ListField(gameObject(), "item_btn", made->btn_item->gameObject());
        views::ListField(gameObject(), "item_price", made->tx_price->gameObject());
        views::ListField(gameObject(), "item_label", made->tx_label->gameObject());
        items.emplace_back(made);
    }
    return items[static_cast<std::size_t>(index)].get();
}

// Safe to repeat: existing items are refilled, not rebuilt. Each pass sets price, label,
// background and click action per tier, hides surplus items and ends by selecting the current
// tier, or the first when none was marked.
void RedpackWithdrawalView::CheckAll() {
    RefreshMoney();
    MoneyDM& money = views::Money();
    const auto* list = money.redpackConifgs();
    if (!list) return;
    curConfig = money.GetCurRedpackConfig();
    const bool daily = (views::RedpackMode() != 0);
    const int mode = views::RedpackMode();
    int current = 0;
    const int n = std::min(static_cast<int>(list->size()), kMaxItems);
    for (int i = 0; i < n; ++i) {
        const RedPackageConfig& tier = (*list)[static_cast<std::size_t>(i)];
        RedPackWithdrawalItem* it = itemAt(i);
        if (!it) break;
        it->config = &tier;
        it->gameObject()->SetActive(true);
        const int left = money.GetLeftNumForRedpack(tier);
        std::string label = views::Arg(daily ? "今日剩余{0}次" : "剩余{0}次", std::to_string(left));
        // An exact comparison, so only a price stored as precisely 0.3f counts as the newcomer
        // tier.
        const bool newcomer = tier.price == 0.3f;
        const bool once = tier.price >= 100;
        if (newcomer && !daily) label = "新人专享";
        // Comes last so that it overrides the remaining count in both modes.
        if (once) label = "仅一次";
        it->tx_label->text = label;
        const std::string price = FormatPrice(tier.price) + "元";
        it->tx_price->text = price;
        // The shadow is a separate text under the price and has to repeat it.
        if (engine::GameObject* shadow = it->tx_price->gameObject()->FindChild("shadow"))
            if (auto* t = shadow->GetComponent<engine::Text>()) t->text = price;
        // Used-up is tested before current, because the current tier can itself have no use left.
        if (left == 0) {
            it->label->SetActive(false);
            it->state = 1;
            it->ShowBG(1);
        } else if (&tier == curConfig) {
            it->label->SetActive(true);
            // State stays 0 although background 2 is shown: it is what SelectItem returns the tier
            // to once another is picked.
            it->state = 0;
            it->ShowBG(2);
            current = i;
        } else {
            it->state = 0;
            it->ShowBG(0);
            it->label->SetActive((mode == 1 && tier.price <= 1) || newcomer || once);
        }
        SetBtnFunc(it->btn_item);
        // Captures the index, not the item; SelectItem checks it against the list and the weak
        // handle at the time of the click.
        it->btn_item->onClick.AddListener([this, i] {
            views::ClickSound();
            SelectItem(i);
        });
    }
    // Items left from an earlier, longer list are kept for reuse and only hidden.
    for (std::size_t i = static_cast<std::size_t>(n); i < items.size(); ++i)
        if (auto* it = items[i].get()) it->gameObject()->SetActive(false);
    // All backgrounds have just been painted, so there is no former selection for SelectItem to
    // restore.
    selected = -1;
    SelectItem(current);
    // The grid's height is known once it has been laid out.
    StartCoroutine([](engine::Weak<RedpackWithdrawalView> self) -> engine::Sequence {
        // The handle is a parameter, not a capture: a parameter is copied into the coroutine's
        // frame, while the lambda object is gone by the time the wait ends.
        co_await engine::WaitFrame{};
        RedpackWithdrawalView* v = self.get();
        if (!v) co_return;
        int shown = 0;
        for (const auto& it : v->items) shown += it.get() && it->gameObject()->activeSelf();
        // Rounds up to whole rows: 6 visible items give (6 + 3) / 4 = 2 rows, so 2 * 180 + 100 =
        // 460.
        if (auto* dot = v->dotBg->GetComponent<engine::RectTransform>())
            dot->sizeDelta.y = static_cast<float>((shown + kGridColumns - 1) / kGridColumns) * kCellH + kDotMargin;
        engine::UiSystem::Refresh(v->gameObject());
    }(this));
}

// Moves the highlight and fills in the condition panel. Any tier may be highlighted, but only the
// current one shows real progress; the others get a notice and an empty bar.
void RedpackWithdrawalView::SelectItem(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    // The former choice goes back to the background of its own state, available or used up.
    if (selected >= 0 && selected < static_cast<int>(items.size()))
        if (auto* prev = items[static_cast<std::size_t>(selected)].get()) prev->ShowBG(prev->state);
    RedPackWithdrawalItem* it = items[static_cast<std::size_t>(index)].get();
    if (!it) return;
    selected = index;
    it->ShowBG(2);
    MoneyDM& money = views::Money();
    // A missing current tier takes this branch too, which keeps the dereferences below valid.
    if (it->config != curConfig || !curConfig) {
        tx_condition->text = "请先提现之前的档位！";
        process->fillAmount = 0;
        tx_progress->text = "";
        return;
    }
    if (money.GetLeftNumForRedpack(*curConfig) == 0) {
        // Every tier is used up (today, in the daily mode): the last one is current with no use left.
        tx_condition->text = "本档位提现已完成！";
        process->fillAmount = 0;
        tx_progress->text = "";
        return;
    }
    const RedpackProcess p = money.GetCurRedpackProcess(curConfig);
    tx_condition->text = p.condition;
    tx_progress->text = p.progress;
    process->fillAmount = static_cast<float>(std::clamp(p.ratio, 0.0, 1.0));
}

// Passes a series of checks, each with its own message, before anything is sent: withdrawals open,
// tiers loaded, the current tier selected, its conditions met.
void RedpackWithdrawalView::OnClickTX() {
    views::ClickSound();
    // The first press ends the guide even if the withdrawal is then refused.
    if (guideShown_) {
        guideShown_ = false;
        views::Play().CloseGuide();
    }
    GameMgr* g = GameMgr::Instacne;
    if (!g || !g->canWithdrawal) {
        views::Tip(views::kWithdrawalsClosed);
        return;
    }
    if (views::Play().IsBoardActive()) views::Play().CheckGuidComb();
    MoneyDM& money = views::Money();
    if (!curConfig) {
        views::Tip("未获取到配置数据");
        return;
    }
    // With nothing selected the index is -1 and the item null, which the next check turns away.
    const RedPackWithdrawalItem* it = selected >= 0 && selected < static_cast<int>(items.size())
                                          ? items[static_cast<std::size_t>(selected)].get()
                                          : nullptr;
    if (!it || it->config != curConfig) {
        views::Tip("请先提现之前的档位");
        return;
    }
    // The server's own judgement: the conditions met and a use left.
    if (!money.CanWithdrawRedpack(*curConfig)) {
        views::Tip("未达成提现条件");
        return;
    }
    // The answer may come after the screen has closed; the weak handle then yields null and
    // nothing is redrawn.
    engine::Weak<RedpackWithdrawalView> self(this);
    g->Withdrawarl(1, curConfig->id, [self](bool ok) {
        RedpackWithdrawalView* v = self.get();
        if (!ok || !v) return;
        // In mode 1 a paid withdrawal starts the video count again; it is reset and saved first so
        // that the redraw below works from the new record.
        if (views::RedpackMode() == 1) {
            UserInfo& u = UserInfo::Instance();
            u.totalVideoNum = 0;
            u.SaveUserInfo(true);
        }
        v->CheckAll();
    });
}

// Puts the withdraw button on its own canvas above the guide, or back into normal order. Lowering
// a button that never had a canvas does nothing, so none is created for it.
void RedpackWithdrawalView::lift(bool up) {
    engine::GameObject* go = btn_tx->gameObject();
    auto* canvas = go->GetComponent<engine::Canvas>();
    if (!canvas && !up) return;
    if (!canvas) canvas = go->AddComponent<engine::Canvas>();
    canvas->overrideSorting = up;
    canvas->sortingOrder = up ? kLiftedOrder : 0;
}

void RedpackWithdrawalView::ShowGuid() {
    StartCoroutine([](engine::Weak<RedpackWithdrawalView> self) -> engine::Sequence {
        // The view may be destroyed during this frame, hence the check after it.
        co_await engine::WaitFrame{};
        RedpackWithdrawalView* v = self.get();
        if (!v) co_return;
        // The callback undoes both the flag and the lift when the guide reports back; if the guide
        // was not shown, neither is set.
        const bool shown = views::Play().ShowGuide(5, v->btn_tx->gameObject(), [self] {
            if (RedpackWithdrawalView* w = self.get()) {
                w->guideShown_ = false;
                w->lift(false);
            }
        });
        if (!shown) co_return;
        v->guideShown_ = true;
        v->lift(true);
    }(this));
}

} // namespace economy
