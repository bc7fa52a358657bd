#include "shell/level/GameEndView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/level/LevelHost.h"

namespace shell {

void GameEndView::BindFields(engine::FieldBinder& b) {
    b.Bind("tx_title", tx_title);
    b.Bind("btn_next", btn_next);
    b.Bind("btn_again", btn_again);
}

void GameEndView::OnOpen() {
    SetBtnFunc(btn_next);
    SetBtnFunc(btn_again);
    btn_next->onClick.AddListener([] {
        if (LevelHost* h = LevelHost::Get()) {
            h->PlaySound("ui_click");
            h->Continue();
        }
    });
    btn_again->onClick.AddListener([] {
        if (LevelHost* h = LevelHost::Get()) {
            h->PlaySound("ui_click");
            h->Replay();
        }
    });
    Show(false);
}

void GameEndView::Show(bool complete) {
    isComplete = complete;
    tx_title->text = complete ? "闯关成功" : "闯关失败";
    btn_next->gameObject()->SetActive(complete);
    btn_again->gameObject()->SetActive(!complete);
}

} // namespace shell
