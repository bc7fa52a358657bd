// IDView (layout "IDPanel"): the real-name screen, offered once at the first start after the
// privacy consent. A number that passes IDCardVertifyUtils stores only the "HasID" marker (never
// the number or the name); skipping leads to the play-time notice (ChenMiView). Either way
// closeEvent runs once the screen is done with (after the notice when skipped). Main thread.
#pragma once

#include "shell/view/VIewBase.h"

#include <functional>

namespace engine {
class Button;
class InputField;
} // namespace engine

namespace account {

class IDView : public shell::VIewBase {
public:
    engine::Button* btn_skip = nullptr;
    engine::Button* btn_ok = nullptr;
    engine::InputField* input_name = nullptr;
    engine::InputField* input_id = nullptr;
    std::function<void()> closeEvent;

    static constexpr const char* kHasIDKey = "HasID";
    // Set once the offer was answered (bound or skipped), so it is made only once.
    static constexpr const char* kOfferedKey = "IDOffered";
    // Whether the start-up should offer the screen.
    static bool ShouldOffer();

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;

private:
    void onSkip();
    void onOk();
};

} // namespace account
