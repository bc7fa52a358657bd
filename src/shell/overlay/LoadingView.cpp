/*
 * Keeps one overlay alive across scene loads. Instance() reuses the live one or builds another,
 * and both it and Start() lead to Init(), which claims the shared weak reference or removes a
 * duplicate. Show() and Hide() switch the object and manage the delayed call that starts the
 * spinner.
 */
#include "shell/overlay/LoadingView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/overlay/Spinner.h"

namespace shell {

LoadingView& LoadingView::Instance() {
    // An overlay already being destroyed counts as gone, even if the weak reference still reaches
    // it.
    if (LoadingView* live = instance_.get(); live && !live->gameObject()->isDestroying()) return *live;
    LoadingView* view = engine::Layouts::InstantiateWith<LoadingView>("Canvas_Loading", nullptr);
    if (!view) {
        auto* object = engine::GameObject::Create("Canvas_Loading");
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Canvas>();
        view = object->AddComponent<LoadingView>();
    }
    view->Init();
    return *view;
}

void LoadingView::Init() {
    // Instance() runs this directly and Start() runs it again, so the second call must do nothing.
    if (initialised_) return;
    initialised_ = true;
    if (LoadingView* live = instance_.get(); live && live != this && !live->gameObject()->isDestroying()) {
        gameObject()->SetActive(false);
        engine::GameObject::Destroy(gameObject());
        return;
    }
    auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    instance_ = this;
}

// A copy made straight from the layout (not through Instance) is checked here.
void LoadingView::Start() { Init(); }

void LoadingView::Show() {
    StopSpinner(quan);
    gameObject()->SetActive(true);
    // Drops a start still pending from an earlier Show(), so the delay begins anew.
    CancelInvoke("ShowQuan");
    Invoke("ShowQuan", [this] { StartSpinner(quan); }, kSpinnerDelay);
}

void LoadingView::Hide() {
    CancelInvoke("ShowQuan");
    StopSpinner(quan);
    gameObject()->SetActive(false);
}

void LoadingView::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the overlay that stays.
    if (instance_.get() == this) instance_.reset();
}

} // namespace shell
