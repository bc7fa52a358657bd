#include "shell/level/GameEndView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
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
        LevelHost& host = engine::Services::Get<LevelHost>();
        host.PlaySound("ui_click");
        host.Continue();
    });
    btn_again->onClick.AddListener([] {
        LevelHost& host = engine::Services::Get<LevelHost>();
        host.PlaySound("ui_click");
        host.Replay();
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
