/*
 * Runs the title screen as a chain of callbacks from consent through authorisation, server login
 * and resource wait to the play scene. Each stage sets the phase, and both login.state and
 * login.until read the flow from it. The progress bar is part of the control flow, since the tween
 * that fills it to 1 is what calls StartGame. Callbacks that may arrive after the panel is gone
 * hold it weakly and do nothing then. The commands at the end drive and observe the same panel,
 * and the last two functions build the managers before the panel that relies on them.
 */
#include "shell/login/LoginPanel.h"

#include "account/IDView.h"
#include "account/NoticeViews.h"
#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyDM.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "sdk/ADIDs.h"
#include "sdk/SDKMgr.h"
#include "sdk/SenKeys.h"
#include "shell/asset/ResMgr.h"
#include "shell/automation/ShellCommands.h"
#include "shell/model/DataModelBase.h"
#include "shell/overlay/LoadingView.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace shell {
namespace {

engine::Weak<LoginPanel> current;

// Read afresh at each use and possibly null, so callers test the result before using it.
economy::GameMgr* controller() { return economy::GameMgr::Instacne; }

void tip(const std::string& text) {
    if (auto* ui = UIMgr::Instance()) ui->ShowTips(text);
}
void showNetWait() {
    if (auto* ui = UIMgr::Instance()) ui->ShowWWWLoading();
}
void hideNetWait() {
    if (auto* ui = UIMgr::Instance()) ui->CloseWWWLoading();
}

// Sends one analytics event carrying a state text and its number; start_time is added only when
// the caller measured a duration, as onLoginAnswer does.
void trackStart(const char* state, int value, std::optional<float> startTime = std::nullopt) {
    sdk::StringDic texts;
    texts.Set(sdk::SenKeys::event_kv_activity_state, state);
    sdk::IntDic ints;
    ints.Set(sdk::SenKeys::event_kv_activity_state_value, value);
    sdk::FloatDic decimals;
    if (startTime) decimals.Set("start_time", *startTime);
    sdk::SDKMgr::Instance()->TrackEventArray(sdk::SenKeys::event_name_PullzeGame, texts, ints, decimals);
}

void requestMoneyConfig() { DataModelManager::Instance().GetDataModel<economy::MoneyDM>().RequestConfig(nullptr); }

} // namespace

// Treats a panel already marked for destruction as absent, so callers never act on one that is on
// its way out.
LoginPanel* LoginPanel::instance() {
    LoginPanel* p = current.get();
    return p && !p->gameObject()->isDestroying() ? p : nullptr;
}

void LoginPanel::BindFields(engine::FieldBinder& b) {
    b.Bind("parentGo", parentGo);
    b.Bind("login", login);
    b.Bind("process", process);
}

void LoginPanel::Awake() {
    current = this;
    // Lets the SDK manager end the splash by calling LoadScene_Comb; a call before StartGame has
    // no effect, because loginSuccess is still false.
    sdk::SDKMgr::SetLoginScreen(this, [this] { LoadScene_Comb(); });
}

void LoginPanel::OnDestroy() {
    // Clears the pointer only if it still names this panel, so a newer panel that registered in
    // Awake keeps its place.
    if (current.get() == this) current.reset();
}

// The bar is shown and hidden through the fill image's parent, so whatever else sits in that
// holder goes with it.
engine::GameObject* LoginPanel::holder() const { return process->gameObject()->parent(); }

// Hides the content until startFlow shows it. With consent already given, or no consent screen to
// open, the flow goes straight on; otherwise closing that screen continues it.
void LoginPanel::Start() {
    parentGo->SetActive(false);
    if (account::PrivateView::HasConsent()) return afterConsent();
    auto* ui = UIMgr::Instance();
    auto* consent = ui ? ui->Open<account::PrivateView>() : nullptr;
    if (!consent) return afterConsent();
    engine::Weak<LoginPanel> self(this);
    consent->closeEvent = [self] {
        if (auto* p = self.get()) p->afterConsent();
    };
}

// Starts the flow exactly once per call: when the identity screen closes if it opened, or at once
// if it did not.
void LoginPanel::afterConsent() {
    engine::Weak<LoginPanel> self(this);
    auto begin = [self] {
        if (auto* p = self.get()) p->StartCoroutine(p->startFlow());
    };
    auto* ui = UIMgr::Instance();
    account::IDView* offer = ui && account::IDView::ShouldOffer() ? ui->Open<account::IDView>() : nullptr;
    if (offer) offer->closeEvent = begin;
    else begin();
}

engine::Sequence LoginPanel::startFlow() {
    phase_ = Phase::waiting;
    trackStart("开始加载游戏", 1);
    co_await engine::WaitSeconds(kStartDelay);
    process->fillAmount = 0;
    parentGo->SetActive(true);
    const auto* g = controller();
    // An empty unionId means no remembered identity, so the button is offered; otherwise
    // authorisation starts without a tap and with the bar showing.
    if (!g || g->wxInfo.unionId.empty()) {
        phase_ = Phase::manual;
        login->gameObject()->SetActive(true);
        holder()->SetActive(false);
    } else {
        login->gameObject()->SetActive(false);
        holder()->SetActive(true);
        WechatLogin(true);
    }
    co_await engine::WaitFrame();
    // A tap passes false, so the bar stays hidden during a manual authorisation and first appears
    // when Login moves it towards 0.8.
    login->onClick.AddListener([this] {
        if (auto* gm = controller()) gm->ClickBtn();
        WechatLogin(false);
    });
}

void LoginPanel::WechatLogin(bool withProcess) {
    phase_ = Phase::authorising;
    showNetWait();
    if (withProcess) ShowProcess(0.6f, 10);
    sdk::SDKMgr::Instance()->LoginWX();
}

void LoginPanel::OnWXLoginComplete(bool result) {
    if (!result) return ResetLoginState();
    login->gameObject()->SetActive(false);
    Login();
}

void LoginPanel::Login() {
    auto* sdk = sdk::SDKMgr::Instance();
    auto* g = controller();
    // Without a user id the server login cannot be sent, so this attempt ends in the manual state
    // and a new account is requested; the player has to tap again.
    if (sdk->GetUserId().empty() || !g) {
        hideNetWait();
        ResetLoginState();
        tip("请检查网络连接是否通畅");
        spdlog::info("sdk获取uid失败，重新创建用户");
        sdk->CreateAccount();
        return;
    }
    phase_ = Phase::loggingIn;
    showNetWait();
    ShowProcess(0.8f, 10);
    // A monotonic clock, so a change of the system time cannot distort the reported login
    // duration.
    const auto sent = std::chrono::steady_clock::now();
    engine::Weak<LoginPanel> self(this);
    g->Login([self, sent](bool ok) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        if (auto* p = self.get()) p->onLoginAnswer(ok, seconds);
    });
}

void LoginPanel::onLoginAnswer(bool ok, double seconds) {
    auto* g = controller();
    if (ok && g) {
        engine::Weak<LoginPanel> self(this);
        // A true result means an update prompt is up: the bar is stopped and the flow rests until
        // the callback calls LoginComplete. On false nothing is pending and the flow continues
        // here.
        if (g->CheckUpdate([self] {
                if (auto* p = self.get()) p->LoginComplete();
            })) {
            phase_ = Phase::updatePrompt;
            engine::Tweens::Kill(process);
            hideNetWait();
        } else {
            LoginComplete();
        }
        sdk::SDKMgr::Instance()->InitGAKey(g->dataConfig.ga_GameKey, g->dataConfig.ga_SecretKey);
    } else {
        hideNetWait();
        tip("登录服务器失败，请稍后再试");
        ResetLoginState();
    }
    // Reported for failed logins as well as successful ones, with the seconds the answer took.
    trackStart("进入游戏页", 2, static_cast<float>(seconds));
}

void LoginPanel::ResetLoginState() {
    phase_ = Phase::manual;
    login->gameObject()->SetActive(true);
    // The tween must be stopped before the fill is zeroed, or its next step would write the old
    // progress back. Zero also matters to the next attempt, because ShowProcess never aims below
    // the current fill.
    engine::Tweens::Kill(process);
    holder()->SetActive(false);
    process->fillAmount = 0;
}

void LoginPanel::LoginComplete() {
    sdk::SDKMgr::Instance()->PreAds_Splash(kSplashId);
    EnterGame();
}

void LoginPanel::EnterGame() {
    phase_ = Phase::entering;
    // The game starts when this 3 s fill ends, whether or not the configuration requests below
    // have been answered.
    ShowProcess(1, 3);
    login->gameObject()->SetActive(false);
    holder()->SetActive(true);
    hideNetWait();
    // The configuration requests outlive the panel: the money model keeps their answers.
    if (auto* g = controller()) g->RequestLamp([](bool) { LoadConfig(); });
    else LoadConfig();
}

// Requests run one after another, and each callback ignores its result, so a failed one does not
// stop the money configuration from being requested. Static, so it needs no live panel.
void LoginPanel::LoadConfig() {
    auto* g = controller();
    if (!g || !g->dataConfig.has200) return requestMoneyConfig();
    g->RequestSham([](bool) { requestMoneyConfig(); });
}

// Replaces the running tween with a linear one from the current fill. For example, 5 s into the 10
// s run from 0 to 0.6 the fill is 0.3; a call with 0.8 then climbs from 0.3 to 0.8 over its own t.
// With the fill at 0.7, a call with 0.6 keeps 0.7 as its target.
void LoginPanel::ShowProcess(float v, float t) {
    holder()->SetActive(true);
    engine::Tweens::Kill(process);
    // Never backwards: the fill only ever moves on to a later stage.
    const float target = std::max(v, process->fillAmount);
    engine::Image* fill = process;
    engine::Weak<LoginPanel> self(this);
    engine::Tweens::Float(
        process, [fill] { return fill->fillAmount; }, [fill](float x) { fill->fillAmount = x; }, target, t)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, target] {
            // Only a fill that ends at 1 starts the game; the 0.6 and 0.8 stages just stop there
            // and wait for their answers.
            if (auto* p = self.get(); p && target >= 1) p->StartGame();
        });
}

void LoginPanel::StartGame() {
    // Opens the gate in LoadScene_Comb, which ignores calls until this is set.
    loginSuccess = true;
    phase_ = Phase::waitingRes;
    LoadingView::Instance().Show();
    engine::Weak<LoginPanel> self(this);
    ResMgr::Instance().OnResReady([self] {
        auto* p = self.get();
        if (!p) return;
        p->phase_ = Phase::splash;
        // The timeout is armed before the advert is requested, so the scene still loads if the
        // advert never reports back.
        p->Invoke(
            "LoadScene_Comb",
            [self] {
                if (auto* q = self.get()) q->LoadScene_Comb();
            },
            kSceneTimeout);
        sdk::SDKMgr::Instance()->ShowAds_Splash(sdk::ADIDs::id_splash);
    });
}

// Both the splash callback and the timeout can arrive here. The flag is set before loading, so the
// first one wins and the second returns.
void LoginPanel::LoadScene_Comb() {
    if (!loginSuccess || loadscene) return;
    loadscene = true;
    phase_ = Phase::loading;
    RecordAutomationEvent("LoadScene_Comb", nullptr);
    engine::World::Get().LoadScene(kPlayScene);
}

const char* LoginPanel::State() const {
    switch (phase_) {
    case Phase::consent: return "consent";
    case Phase::waiting: return "waiting";
    case Phase::manual: return "manual";
    case Phase::authorising: return "authorising";
    case Phase::loggingIn: return "loggingIn";
    case Phase::updatePrompt: return "updatePrompt";
    case Phase::entering: return "entering";
    case Phase::waitingRes: return "waitingResources";
    case Phase::splash: return "splash";
    case Phase::loading: return "loading";
    }
    // Reached only if the phase holds a value outside the enum.
    return "";
}

void RegisterLoginCommands() {
    engine::Automation::Register("login.state", [](const engine::OrderedJson&) {
        LoginPanel* p = LoginPanel::instance();
        if (!p) return engine::OrderedJson{{"open", false}};
        return engine::OrderedJson{{"open", true},
                                   {"state", p->State()},
                                   {"shown", p->parentGo->activeInHierarchy()},
                                   {"loginShown", p->login->gameObject()->activeInHierarchy()},
                                   {"progressShown", p->process->gameObject()->activeInHierarchy()},
                                   {"fill", p->process->fillAmount},
                                   {"loginSuccess", p->loginSuccess},
                                   {"loadscene", p->loadscene}};
    });
    // Runs frames (1/60 s each, paced at most 1 ms apart so that server answers can arrive) until the
    // flow reaches one of `states` ("gone" once the panel no longer exists) or `seconds` of real
    // time pass.
    engine::Automation::Register("login.until", [](const engine::OrderedJson& cmd) {
        const auto wanted = cmd.find("states");
        if (wanted == cmd.end() || !wanted->is_array() || wanted->empty())
            throw engine::CommandError("states must be a non-empty list of state names");
        const double seconds = engine::Automation::Number(cmd, "seconds");
        // Written as a negated range so that NaN is rejected too.
        if (!(seconds > 0 && seconds <= 120)) throw engine::CommandError("seconds must lie in (0, 120]");
        // Looks the panel up again on each call, because a stepped frame may destroy it.
        auto stateNow = [] {
            LoginPanel* p = LoginPanel::instance();
            return std::string(p ? p->State() : "gone");
        };
        auto reached = [&] {
            const std::string now = stateNow();
            return std::any_of(wanted->begin(), wanted->end(),
                               [&](const auto& w) { return w.is_string() && w == now; });
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The state is tested before the first step, so a state already reached costs no frame.
        // The limit is real time while each step advances 1/60 s: with at least 1 ms of sleep per
        // step, one real second covers at most about 1000 frames, or 16.7 s of game time. Running
        // out of time is not an error; the answer then carries reached as false.
        while (!reached() && std::chrono::steady_clock::now() < deadline) {
            engine::Engine::Step(engine::Engine::kHeadlessFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return engine::OrderedJson{{"state", stateNow()}, {"reached", reached()}};
    });
    engine::Automation::Register("login.tap", [](const engine::OrderedJson&) {
        LoginPanel* p = LoginPanel::instance();
        // Refuses when a player could not press the button either, so a script cannot start a
        // login from a state where it is hidden or disabled.
        if (!p || !p->login->gameObject()->activeInHierarchy() || !p->login->interactable)
            throw engine::CommandError("the login button is not shown");
        p->login->Click();
        return engine::OrderedJson::object();
    });
}

void CreateStartManagers() {
    if (!economy::GameMgr::Instacne) engine::GameObject::Create("GameMgr")->AddComponent<economy::GameMgr>();
    // Called only for its side effect of creating the resource manager; the result is not needed.
    ResMgr::Instance();
    sdk::SDKMgr::Instance()->Init();
}

void BuildLoginPanel() {
    // Must come before the layout is built, since the panel's Awake already registers with the SDK
    // manager.
    CreateStartManagers();
    auto* ui = UIMgr::Instance();
    if (!engine::Layouts::InstantiateWith<LoginPanel>(LoginPanel::kLayout, ui ? ui->root.get() : nullptr))
        spdlog::error("[shell] the login panel's layout did not build; the game cannot log in");
}

} // namespace shell
