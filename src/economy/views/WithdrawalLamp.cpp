#include "economy/views/WithdrawalLamp.h"

#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyFormat.h"
#include "economy/record/mStaticFunc.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "shell/overlay/LampItem2.h"
#include "shell/view/UIMgr.h"

namespace economy {
namespace {

constexpr float kStartShift = 800; // reference px right of the anchor
constexpr float kEndX = -1500;     // local x the strip slides to
constexpr float kSlideSeconds = 15;
constexpr float kLifeSeconds = 15; // after the first frame
constexpr float kIntervalSeconds = 10;

void setRowText(engine::GameObject* row, const char* child, const std::string& text) {
    engine::GameObject* node = row ? row->FindChild(child) : nullptr;
    if (auto* t = node ? node->GetComponent<engine::Text>() : nullptr) t->text = text;
}

// The row's `icon` is hidden until the record's avatar arrives, then shown over the drawn
// `avatar`, if the row still exists. The view lists every row's icon as its field `lamp_icon`.
void showAvatarWhenLoaded(GameMgr& g, engine::Component* screen, engine::GameObject* row, const std::string& url) {
    engine::GameObject* icon = row ? row->FindChild("icon") : nullptr;
    if (!icon) return;
    icon->SetActive(false);
    if (auto* fields = screen->gameObject()->GetComponent<engine::LayoutFields>()) {
        auto& nodes = fields->nodes["lamp_icon"];
        std::erase_if(nodes,
                      [](const engine::Weak<engine::GameObject>& n) { return !n.get() || n.get()->isDestroying(); });
        nodes.emplace_back(icon);
    }
    const engine::Weak<engine::GameObject> alive(icon);
    g.LoadIcon(url, [alive](IconTexture picture) {
        engine::GameObject* node = alive.get();
        auto* raw = node && !node->isDestroying() ? node->GetComponent<engine::RawImage>() : nullptr;
        if (!raw) return;
        raw->texture = std::move(picture);
        node->SetActive(true);
        if (engine::GameObject* drawn = node->parent() ? node->parent()->FindChild("avatar") : nullptr)
            drawn->SetActive(false);
    });
}

engine::Sequence removeStripLater(engine::Weak<engine::GameObject> strip) {
    co_await engine::WaitSeconds{kLifeSeconds};
    if (engine::GameObject* s = strip.get(); s && !s->isDestroying()) engine::GameObject::Destroy(s);
}

engine::Sequence lampLoop(engine::Component* screen, engine::Weak<engine::GameObject> anchor, LampContent content) {
    while (true) {
        GameMgr* g = GameMgr::Instacne;
        shell::UIMgr* ui = shell::UIMgr::Instance();
        if (!g || g->otherRecordList.empty() || !ui || !anchor.get()) co_return;
        shell::LampItem2* strip = ui->ShowLamp();
        if (!strip) co_return;
        engine::GameObject* go = strip->gameObject();
        // Under the anchor's own parent, so that a strip started while its panel slides in moves with it.
        engine::GameObject* holder = anchor.get()->parent() ? anchor.get()->parent() : screen->gameObject();
        go->SetPosition(anchor.get()->position());
        go->SetParent(holder, true);
        go->localPosition.x += kStartShift;
        const Record& r = g->otherRecordList[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(g->otherRecordList.size())))];
        const auto [line, amount] = LampLine(r, content);
        setRowText(strip->item, "tx_desc", line);
        setRowText(strip->item, "tx_price", amount);
        showAvatarWhenLoaded(*g, screen, strip->item, r.iconUrl);
        engine::Tweens::LocalMoveX(go, kEndX, kSlideSeconds).SetEase(engine::Ease::Linear);
        const engine::Weak<engine::GameObject> alive(go);
        // The strip's background needs no refresh after its first frame; its removal is timed from there.
        co_await engine::WaitFrame{};
        if (engine::GameObject* s = alive.get(); s && !s->isDestroying())
            screen->StartCoroutine(removeStripLater(alive));
        co_await engine::WaitSeconds{kIntervalSeconds};
    }
}

} // namespace

std::pair<std::string, std::string> LampLine(const Record& r, LampContent content) {
    const std::string name = mStaticFunc::SimpleName(r.wechatName);
    if (content == LampContent::falseMoney)
        return {name + " 玩游戏" + std::to_string(engine::Random::Range(7, 15)) + "天提现了", "200"};
    return {name + " " + r.GetTimeDesc() + "提现了", FormatPrice(static_cast<float>(r.price))};
}

void StartLamp(engine::Component* screen, engine::GameObject* anchor, LampContent content) {
    if (!screen) return;
    screen->StartCoroutine(lampLoop(screen, anchor, content));
}

} // namespace economy
