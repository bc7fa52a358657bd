/*
 * Fills the two kinds of toast, starts the rise of their holder node and schedules their removal.
 * The 0.2 s delay plus the 0.5 s rise equals kLifetime, so a toast goes as its rise ends.
 */
#include "shell/overlay/TipsView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "shell/overlay/FruitTipsView.h"

namespace shell {
namespace {

engine::GameObject* holderOf(engine::Component* c) {
    engine::GameObject* o = c->gameObject();
    return o->parent() ? o->parent() : o;
}

} // namespace

void TipsView::ShowTips(const std::string& desc) {
    tx_tips->text = desc;
    engine::Tweens::LocalMoveY(holderOf(tx_tips), 100, 0.5f).SetDelay(0.2f);
    // Scheduled on the toast itself: it goes whatever happens to the tween.
    Invoke("DestroySelf", [this] { engine::GameObject::Destroy(gameObject()); }, kLifetime);
}

void FruitTipsView::ShowTips(engine::SpriteRef sprite, const std::string& desc, engine::Vector3 pos) {
    engine::GameObject* holder = holderOf(icon);
    holder->SetPosition(pos);
    tx_tips->text = desc;
    icon->sprite = std::move(sprite);
    // The offset is local, so it follows the world placement: a holder landing at local y 200
    // starts at 250 and rises to 350.
    holder->localPosition.y += 50;
    engine::Tweens::LocalMoveY(holder, holder->localPosition.y + 100, 0.5f).SetDelay(0.2f);
    Invoke("DestroySelf", [this] { engine::GameObject::Destroy(gameObject()); }, kLifetime);
}

} // namespace shell
