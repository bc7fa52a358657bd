#include "economy/views/GoldWithdrawalView.h"

#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyDM.h"
#include "economy/money/MoneyFormat.h"
#include "economy/record/UserInfo.h"
#include "economy/ports/PlayArea.h"
#include "economy/views/ViewSupport.h"
#include "economy/views/WithdrawalLamp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/event/EventMgr.h"
#include "shell/view/UIMgr.h"

namespace economy {
namespace {

using Bus = shell::EventMgr;
using Delegate = shell::EventMgr::MyDelegate;

constexpr float kGoldRowH = 250;
constexpr const char* kNotCurrent = "请先提现之前的档位！";

void showButton(engine::Button* b, bool on) { b->gameObject()->SetActive(on); }

} // namespace

void GoldWithdrawalItem::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_take", btn_take);
    b.Bind("btn_no", btn_no);
    b.Bind("go_left", go_left);
    b.Bind("tx_left", tx_left);
    b.Bind("go_goldLine", go_goldLine);
    b.Bind("tx_gold", tx_gold);
    b.Bind("go_orderLine", go_orderLine);
    b.Bind("tx_order", tx_order);
    b.Bind("tx_condition", tx_condition);
    b.Bind("tx_price", tx_price);
    b.Bind("go_done", go_done);
}

void GoldWithdrawalView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_close", btn_close);
    b.Bind("btn_record", btn_record);
    b.Bind("tx_gold", tx_gold);
    b.Bind("tx_money", tx_money);
    b.Bind("list", list);
    b.Bind("item", item);
    b.Bind("lamp", lamp);
}

void GoldWithdrawalView::OnOpen() {
    views::Play().SetUIModel(true);
    item->SetActive(false);
    CheckAll();
    // Opened before the tier lists arrived (the home screen asks for them first): ask, then lay out.
    MoneyDM& money = views::Money();
    if (!money.goldData || !money.redpackData) {
        engine::Weak<GoldWithdrawalView> self(this);
        money.RequestConfig([self](bool) {
            if (GoldWithdrawalView* v = self.get()) v->CheckAll();
        });
    }
    SetBtnFunc(btn_close);
    btn_close->onClick.AddListener([this] {
        views::ClickSound();
        Close();
    });
    views::Track("gold_withdraw", {{"activity_state", "展示提现页面"}}, {{"activity_state_value", 2}});
    Bus::Add(shell::EventNames::RefreshMoney, Delegate::Bind<&GoldWithdrawalView::RefreshMoney>(this));
    subscribed_ = true;
    SetBtnFunc(btn_record);
    btn_record->onClick.AddListener([] {
        views::ClickSound();
        if (auto* ui = shell::UIMgr::Instance()) ui->OpenByName("MoneyRecordView");
    });
    RefreshMoney();
    // id_gold_tixian_inter, with the feature screens' chance and delay.
    if (GameMgr* g = GameMgr::Instacne)
        engine::Services::Get<AdvertSink>().ShowRandomInter("20017", g->adConfig.p_inter_view_show,
                                                            g->adConfig.t_inter_view_delay);
    StartLamp(this, lamp, LampContent::standard);
}

void GoldWithdrawalView::OnDestroy() {
    views::Play().SetUIModel(false);
    if (subscribed_)
        Bus::Remove(shell::EventNames::RefreshMoney, Delegate::Bind<&GoldWithdrawalView::RefreshMoney>(this));
    subscribed_ = false;
}

void GoldWithdrawalView::RefreshMoney(const std::any&) {
    const int gold = UserInfo::Instance().goldNum;
    tx_gold->text = std::to_string(gold);
    tx_money->text = FormatPrice(static_cast<float>(static_cast<double>(gold) / views::MoneyP())) + "元";
}

GoldWithdrawalItem* GoldWithdrawalView::itemAt(int index) {
    while (static_cast<int>(items.size()) <= index) {
        auto* made = engine::Layouts::InstantiateWith<GoldWithdrawalItem>("GoldWithdrawalItem", list);
        if (!made) return nullptr;
        if (auto* rt = made->gameObject()->GetComponent<engine::RectTransform>()) {
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            rt->SetAnchoredPosition({0, -static_cast<float>(items.size()) * kGoldRowH});
        }
        views::ListField(gameObject(), "gold_take", made->btn_take->gameObject());
        views::ListField(gameObject(), "gold_no", made->btn_no->gameObject());
        views::ListField(gameObject(), "gold_price", made->tx_price->gameObject());
        views::ListField(gameObject(), "gold_condition", made->tx_condition->gameObject());
        views::ListField(gameObject(), "gold_left", made->tx_left->gameObject());
        items.emplace_back(made);
    }
    return items[static_cast<std::size_t>(index)].get();
}

void GoldWithdrawalView::CheckAll() {
    RefreshMoney();
    MoneyDM& money = views::Money();
    const auto* tiers = money.goldConifgs();
    if (!tiers) return;
    current = money.GetCurGoldConfig();
    for (std::size_t i = 0; i < tiers->size(); ++i) {
        const GoldConfig& tier = (*tiers)[i];
        GoldWithdrawalItem* it = itemAt(static_cast<int>(i));
        if (!it) break;
        it->config = &tier;
        it->gameObject()->SetActive(true);
        it->tx_price->text = FormatPrice(tier.price) + "元";
        const GoldProcess p = money.GetCurGoldProcess(tier);
        const int left = money.GetLeftNumForGold(tier);
        SetBtnFunc(it->btn_take);
        SetBtnFunc(it->btn_no);
        if (left <= 0) {
            it->tx_condition->gameObject()->SetActive(true);
            it->tx_condition->text = "本档位提现已完成！";
            it->go_goldLine->SetActive(false);
            it->go_orderLine->SetActive(false);
            it->go_done->SetActive(true);
            showButton(it->btn_take, false);
            showButton(it->btn_no, false);
            it->go_left->SetActive(false);
            continue;
        }
        it->go_done->SetActive(false);
        it->go_left->SetActive(true);
        it->tx_left->text = "剩余<color=#FEF27B><size=25>" + std::to_string(left) + "</size></color>次";
        const bool isCurrent = &tier == current;
        it->tx_condition->gameObject()->SetActive(!isCurrent);
        it->tx_condition->text = "请先提现之前的档位";
        it->go_goldLine->SetActive(isCurrent && p.kind == 1);
        it->go_orderLine->SetActive(isCurrent && p.kind == 2);
        it->tx_gold->text = p.target;
        it->tx_order->text = p.target;
        // Ready exactly when the server would pay: done, current, a use left.
        const bool ready = isCurrent && money.CanWithdrawGold(tier);
        showButton(it->btn_take, ready);
        showButton(it->btn_no, !ready);
        const int index = static_cast<int>(i);
        if (ready) {
            it->btn_take->onClick.AddListener([this, index] {
                views::ClickSound();
                if (items[static_cast<std::size_t>(index)].get() &&
                    items[static_cast<std::size_t>(index)]->config == current)
                    OnClickItem(index);
                else views::Tip(kNotCurrent);
            });
        } else {
            const std::string why = p.done >= 1 ? std::string(kNotCurrent) : p.message;
            it->btn_no->onClick.AddListener([why] {
                views::ClickSound();
                views::Tip(why);
            });
        }
    }
    for (std::size_t i = tiers->size(); i < items.size(); ++i)
        if (auto* it = items[i].get()) it->gameObject()->SetActive(false);
}

void GoldWithdrawalView::OnClickItem(int) {
    GameMgr* g = GameMgr::Instacne;
    if (!g || !g->canWithdrawal) {
        views::Tip(views::kWithdrawalsClosed);
        return;
    }
    if (!current) return;
    engine::Weak<GoldWithdrawalView> self(this);
    g->Withdrawarl(0, current->id, [self](bool ok) {
        if (GoldWithdrawalView* v = self.get(); v && ok) v->CheckAll();
    });
}

} // namespace economy
