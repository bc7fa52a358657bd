// LoginPanel (layout "LoginPanel"): the first scene's title screen. Before the first login it asks
// for the privacy consent (PrivateView) and offers the identity check once (IDView); then, after
// 0.5 s, it logs in by itself with a remembered WeChat identity or waits for the login button. The
// login is the host's WeChat authorisation, then the server's login (with its update check); then
// the ticker, pseudo-money and withdrawal configuration requests, the wait for the start-up
// resources, the splash advert, and the play scene "comb", loaded once when the splash closes or
// 10 s after it was asked for. The progress bar moves monotonically: 0.6 while authorising, 0.8
// while logging in, 1 over 3 s on entering; its fill to 1 starts the game. Every failure before
// entering returns to the manual state (login button, no progress) with its toast.
//
// One per login scene, reachable as `instance` while it lives; destroyed with its scene. Uses the
// application controller, the SDK manager, the resource manager and the account screens. Main
// thread.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Weak.h"
#include "engine/ui/Layout.h"

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace shell {

class LoginPanel : public engine::Component, public engine::Bindable {
public:
    static constexpr const char* kLayout = "LoginPanel";
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kSceneTimeout = 10.0f;
    static constexpr const char* kSplashId = "20011";
    static constexpr const char* kPlayScene = "comb";

    static LoginPanel* instance();

    engine::GameObject* parentGo = nullptr;
    engine::Button* login = nullptr;
    engine::Image* process = nullptr;
    bool loginSuccess = false;
    bool loadscene = false;

    void BindFields(engine::FieldBinder& b) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void WechatLogin(bool process);
    void OnWXLoginComplete(bool result);
    void Login();
    void ResetLoginState();
    void LoginComplete();
    void EnterGame();
    static void LoadConfig();
    void ShowProcess(float v, float t);
    void StartGame();
    void LoadScene_Comb();

    // Where the flow is (automation `login.state` and tests).
    const char* State() const;

private:
    engine::Sequence startFlow();
    void afterConsent();
    void onLoginAnswer(bool ok, double seconds);
    engine::GameObject* holder() const;

    enum class Phase {
        consent,
        waiting,
        manual,
        authorising,
        loggingIn,
        updatePrompt,
        entering,
        waitingRes,
        splash,
        loading
    };
    Phase phase_ = Phase::consent;
};

// Automation: `login.state` (where the flow is, the fill, what is shown) and `login.tap` (the login
// button, when shown).
void RegisterLoginCommands();

// The process-wide managers of the first scene: the application controller, the resource manager
// (its start-up preloads begin) and the SDK manager, initialised. Each is made once per process.
void CreateStartManagers();
// Builds the login scene's objects: the process-wide managers and the panel under the scene's UI.
void BuildLoginPanel();

} // namespace shell
