// PersonalCenterView (layout "PersonalCenterPanel"): the player's profile (avatar, WeChat nickname,
// uid; the avatar is the controller's picture, a drawn face until one arrived), the sound and music switches, the user agreement and privacy policy, quitting, and a hidden
// entry to the host plug-in's debug page (every fifth tap, shown only when the advert
// configuration's openDebugPage is 1). The board ignores taps while it is open. The switches write
// "Sound" / "Music" (1 on, 0 off) and change the controller's soundV / musicV at once. Main thread.
#pragma once

#include "shell/view/VIewBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace account {

class PersonalCenterView : public shell::VIewBase {
public:
    engine::Button* btn_user = nullptr;
    engine::Button* btn_private = nullptr;
    engine::Button* btn_close = nullptr;
    engine::Button* btn_logout = nullptr;
    engine::Button* btn_quit = nullptr;
    engine::Button* btn_sound = nullptr;
    engine::Button* btn_music = nullptr;
    engine::GameObject* go_sound = nullptr;
    engine::GameObject* go_music = nullptr;
    engine::Image* im_icon = nullptr;
    engine::Text* tx_wx_name = nullptr;
    engine::Text* tx_wx_ID = nullptr;
    engine::Button* btn_debug = nullptr;

    int clickdebugCount = 0;
    bool soundOn = true;
    bool musicOn = true;

    // Knob positions (local x, reference pixels) and the switch's travel time.
    static constexpr float kKnobOn = 50, kKnobOff = -50, kKnobSeconds = 0.1f;
    static constexpr int kDebugTaps = 5;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    void toggle(const char* key, engine::GameObject* knob, bool& state, bool music);
};

} // namespace account
