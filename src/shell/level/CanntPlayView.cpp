/*
 * Wires the two buttons of the no-moves dialog: both close it, and retry then asks LevelHost to
 * replay, after Close so that the dialog goes before the level restarts.
 */
#include "shell/level/CanntPlayView.h"

#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "shell/level/LevelHost.h"

namespace shell {

void CanntPlayView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_retry", btn_retry);
    b.Bind("btn_close", btn_close);
}

void CanntPlayView::OnOpen() {
    SetBtnFunc(btn_retry);
    SetBtnFunc(btn_close);
    btn_retry->onClick.AddListener([this] {
        Close();
        engine::Services::Get<LevelHost>().Replay();
    });
    btn_close->onClick.AddListener([this] { Close(); });
}

} // namespace shell
