/*
 * Forwards effect, sound and analytics requests to the pool, the tweens, the sound player and the
 * analytics service. The functions keep no state; an effect taken with Pull stays out of the pool
 * until its caller hands it to Push.
 */
#include "board/FiringFx.h"

#include "board/link/BoardAnalytics.h"
#include "board/pool/PoolGameObject.h"
#include "economy/controller/GameMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/prefab/PrefabPlayer.h"
#include "engine/tween/Tween.h"
#include "shell/view/UIMgr.h"

namespace board::fx {

engine::GameObject* Pull(const std::string& name, engine::Vector3 pos) {
    return PoolGameObject::Instance().PullEffGo(name, pos, true);
}

void Push(engine::GameObject* effect) {
    if (effect) PoolGameObject::Instance().PushEffGo(effect);
}

// Starts the tween and returns at once; a caller that must act on arrival has to wait out the
// seconds itself.
void MoveLinear(engine::GameObject* go, engine::Vector3 to, float seconds) {
    if (go) engine::Tweens::Move(go, to, seconds).SetEase(engine::Ease::Linear);
}

// An effect without the variants component is left as it is.
void ShowCode(engine::GameObject* effect, int index) {
    if (!effect) return;
    if (auto* variants = effect->GetComponent<engine::prefab::EffVariants>()) variants->ShowCode(index);
}

void PlaySound(const std::string& name) {
    if (economy::GameMgr::Instacne) economy::GameMgr::Instacne->PlaySound(name);
    else if (shell::UIMgr::playSound) shell::UIMgr::playSound(name);
}

void TrackActivity(const std::string& state, int value, int level) {
    engine::Services::Get<BoardAnalytics>().TrackEventArray(
        "PullzeGame", {{"activity_state", state}}, {{"activity_state_value", value}, {"level_number", level}}, {});
}

} // namespace board::fx
