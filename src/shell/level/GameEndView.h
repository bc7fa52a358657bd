// GameEndView (layout "GameEndPanel"), the stand-in result view opened by LvlDM.GameEnd: the title
// "闯关成功" or "闯关失败" over a dimmed board and one button — continue to the next level after a
// win, play the level again after a loss (both through LevelHost). The full result screen with its
// rewards replaces this class and its layout.
#pragma once

#include "shell/view/VIewBase.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace shell {

class GameEndView : public VIewBase {
public:
    engine::Text* tx_title = nullptr;
    engine::Button* btn_next = nullptr;
    engine::Button* btn_again = nullptr;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    // Shows the outcome; called right after opening.
    void Show(bool isComplete);

    bool isComplete = false;
};

} // namespace shell
