// SpinView (layout "SpinPanel"): the lucky wheel. Six SpinItem labels round the wheel, the
// spins-left text, a free button while the day's free spins last and a video button after them,
// and two light rings that alternate while the wheel is idle. A spin turns the wheel to the drawn
// slot in 1 s, then SpinDM asks the server to pay it (credit kind 2 or 3); the answer's spinNum
// drives the buttons. A failed credit pays nothing and re-enables the screen.
#pragma once

#include "economy/ports/AudioPort.h"
#include "shell/view/VIewBase.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace economy {

struct SpinItem {
    engine::Image* im_icon = nullptr;
    engine::Text* tx_desc = nullptr;
    void Show(int slot, bool sizeWords);
};

class SpinView : public shell::VIewBase {
public:
    engine::GameObject* wheel = nullptr;
    engine::Button* btn_spin = nullptr;
    engine::Button* btn_video = nullptr;
    engine::Button* btn_close = nullptr;
    engine::Text* tx_num = nullptr;
    engine::GameObject* light_1 = nullptr;
    engine::GameObject* light_2 = nullptr;
    std::vector<engine::Image*> im_icon;
    std::vector<engine::Text*> tx_desc;
    std::vector<SpinItem> items;
    int curIndex = -1;
    bool spinning = false;
    AudioSourceId spinSource = 0;

    // The wheel's angle for a spin: -1020 for the forced first spin, else slot x 60 - 1440.
    static float TargetAngle(int slot, bool forcedFirst);

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;
    void CheckBtn();
    void Spin();
    void SpinVideo();
    void StartSpin();
    void ShowPoint();

private:
    void refreshNum();
    void stopPoint();
    void paid(bool ok);
    bool lightPhase_ = false;
};

} // namespace economy
