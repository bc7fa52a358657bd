/*
 * Starts and stops the turning tween on a node, ignoring null; both functions first kill the
 * node's tweens and reset its angle, so repeated starts neither stack tweens nor begin
 * half-turned.
 */
#include "shell/overlay/Spinner.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace shell {

void StartSpinner(engine::GameObject* quan) {
    if (!quan) return;
    engine::Tweens::Kill(quan);
    quan->localRotation = 0;
    quan->SetActive(true);
    engine::Tweens::Rotate(quan, -359, 0.5f).SetEase(engine::Ease::Linear).SetLoops(-1);
}

void StopSpinner(engine::GameObject* quan) {
    if (!quan) return;
    engine::Tweens::Kill(quan);
    quan->localRotation = 0;
    quan->SetActive(false);
}

} // namespace shell
