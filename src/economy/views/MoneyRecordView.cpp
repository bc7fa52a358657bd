#include "economy/views/MoneyRecordView.h"

#include "economy/controller/GameMgr.h"
#include "economy/time/mTools.h"
#include "economy/views/ViewSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace economy {
namespace {
constexpr float kRecordRowH = 150;
} // namespace

void MoneyRecordItem::BindFields(engine::FieldBinder& b) {
    b.Bind("tx_price", tx_price);
    b.Bind("tx_time", tx_time);
    b.Bind("go_gold", go_gold);
    b.Bind("go_redpack", go_redpack);
}

void MoneyRecordView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_close", btn_close);
    b.Bind("list", list);
    b.Bind("go_empty", go_empty);
}

std::string MoneyRecordView::TimeText(std::int64_t createAtMillis) {
    const DateTime t = mTools::GetTimeMillisToLocal(createAtMillis);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second());
}

void MoneyRecordView::OnOpen() {
    SetBtnFunc(btn_close);
    btn_close->onClick.AddListener([this] {
        views::ClickSound();
        Close();
    });
    const GameMgr* g = GameMgr::Instacne;
    const std::size_t n = g ? g->moneyRecordList.size() : 0;
    go_empty->SetActive(n == 0);
    for (std::size_t i = 0; i < n; ++i) {
        const MoneyWithdrawalRecord& r = g->moneyRecordList[i];
        auto* row = engine::Layouts::InstantiateWith<MoneyRecordItem>("MoneyRecordItem", list);
        if (!row) break;
        if (auto* rt = row->gameObject()->GetComponent<engine::RectTransform>()) {
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            rt->SetAnchoredPosition({0, -static_cast<float>(i) * kRecordRowH});
        }
        row->tx_price->text = r.price + "元";
        row->tx_time->text = TimeText(r.createAt);
        row->go_gold->SetActive(r.type == 0);
        row->go_redpack->SetActive(r.type != 0);
        views::ListField(gameObject(), "record_price", row->tx_price->gameObject());
        views::ListField(gameObject(), "record_time", row->tx_time->gameObject());
        views::ListField(gameObject(), "record_gold", row->go_gold);
    }
}

void WXTXView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_close", btn_close);
    b.Bind("btn_check", btn_check);
    b.Bind("tx_money", tx_money);
}

void WXTXView::OnOpen() {
    SetBtnFunc(btn_close);
    btn_close->onClick.AddListener([this] {
        views::ClickSound();
        Close();
    });
    SetBtnFunc(btn_check);
    btn_check->onClick.AddListener([] {
        views::ClickSound();
        views::Tip("请前往微信查看余额");
    });
}

void WXTXView::ShowText(const std::string& con) { tx_money->text = con; }

} // namespace economy
