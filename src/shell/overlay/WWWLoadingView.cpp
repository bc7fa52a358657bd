/*
 * Sets two timers when the view opens, one for the spinner and one for its own removal; ShowNow()
 * cancels the first and starts the spinner directly, leaving the removal timer running.
 */
#include "shell/overlay/WWWLoadingView.h"

#include "engine/core/GameObject.h"
#include "shell/overlay/Spinner.h"

namespace shell {

void WWWLoadingView::OnOpen() {
    Invoke("DestroySelf", [this] { engine::GameObject::Destroy(gameObject()); }, kSelfDestroy);
    StopSpinner(quan);
    Invoke("ShowQuan", [this] { StartSpinner(quan); }, kSpinnerDelay);
}

void WWWLoadingView::ShowNow() {
    CancelInvoke("ShowQuan");
    StartSpinner(quan);
}

} // namespace shell
