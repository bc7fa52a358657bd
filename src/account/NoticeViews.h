// The small notices of the start-up and the update check:
// - PrivateView (layout "PrivatePanel"): the privacy consent shown before the first login. Agreeing
//   stores "HasPrivate" = 1 and runs closeEvent (the login goes on); declining quits the game.
// - ChenMiView ("ChenMiPanel"): the play-time notice after a skipped identity check; closing it
//   runs closeEvent.
// - UpdateView ("UpdatePanel"): the update prompt the controller opens for isUpdate 1 (optional,
//   with a close button) or 2 (forced, no way past it).
// Texts come from assets/Text. Main thread.
#pragma once

#include "shell/view/VIewBase.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace account {

class PrivateView : public shell::VIewBase {
public:
    engine::Button* btn_close = nullptr;
    engine::Button* btn_ok = nullptr;
    engine::Button* btn_user = nullptr;
    engine::Button* btn_private = nullptr;
    engine::Text* tx_desc = nullptr;
    // Runs once after consent.
    std::function<void()> closeEvent;

    static constexpr const char* kConsentKey = "HasPrivate";
    static bool HasConsent();

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
};

class ChenMiView : public shell::VIewBase {
public:
    engine::Button* btn_ok = nullptr;
    engine::Text* tx_desc = nullptr;
    std::function<void()> closeEvent;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
};

class UpdateView : public shell::VIewBase {
public:
    engine::Button* btn_close = nullptr;
    engine::Button* btn_update = nullptr;
    engine::Text* tx_desc = nullptr;

    // Opens the prompt in the current scene (null without a view manager or layout). `complete`
    // (may be empty) runs after an optional prompt is closed.
    static UpdateView* Show(int isUpdate, const std::string& url, const std::string& desc,
                            std::function<void()> complete);

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void Init(int isUpdate, std::string url, const std::string& desc, std::function<void()> complete);

private:
    std::string url_;
    std::function<void()> complete_;
};

} // namespace account
