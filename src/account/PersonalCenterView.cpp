/*
 * Fills the profile panel from the player record, the controller and the stored settings, and
 * wires its buttons. OnOpen raises the board's UI flag and OnDestroy lowers it, so the two calls
 * must stay paired. The controller may be missing: the nickname is then not set, the debug button
 * is hidden and no advert is asked for, while the switches still work on the settings. A switch
 * tap runs through toggle, which updates the setting, the field, the live volume and the knob, in
 * that order.
 */
#include "account/PersonalCenterView.h"

#include "account/Pages.h"
#include "board/LevelModel.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "economy/views/AvatarImage.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "sdk/ADIDs.h"
#include "sdk/SDKMgr.h"
#include "shell/model/LvlDM.h"

namespace account {
namespace {

// Places the knob at once, for the state the panel opens in; taps slide it in toggle instead.
void placeKnob(engine::GameObject* knob, bool on) {
    knob->localPosition.x = on ? PersonalCenterView::kKnobOn : PersonalCenterView::kKnobOff;
}

} // namespace

void PersonalCenterView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_user", btn_user);
    b.Bind("btn_private", btn_private);
    b.Bind("btn_close", btn_close);
    b.Bind("btn_logout", btn_logout);
    b.Bind("btn_quit", btn_quit);
    b.Bind("btn_sound", btn_sound);
    b.Bind("btn_music", btn_music);
    b.Bind("go_sound", go_sound);
    b.Bind("go_music", go_music);
    b.Bind("im_icon", im_icon);
    b.Bind("tx_wx_name", tx_wx_name);
    b.Bind("tx_wx_ID", tx_wx_ID);
    b.Bind("btn_debug", btn_debug);
}

void PersonalCenterView::OnOpen() {
    board::LevelModel().isUIModel(true);
    for (engine::Button* b : {btn_user, btn_private, btn_close, btn_logout, btn_quit, btn_sound, btn_music, btn_debug})
        SetBtnFunc(b);
    btn_user->onClick.AddListener([] { OpenUserAgreement(); });
    btn_private->onClick.AddListener([] { OpenPrivacyPolicy(); });
    btn_close->onClick.AddListener([this] {
        ClickSound();
        Close();
    });

    const economy::GameMgr* g = economy::GameMgr::Instacne;
    btn_debug->gameObject()->SetActive(g && g->adConfig.openDebugPage == 1);
    clickdebugCount = 0;
    btn_debug->onClick.AddListener([this] {
        // Taps one to four stop here; the fifth clears the count and opens the page, so the next
        // opening takes five more. No timer clears the count, so the taps need not be quick.
        if (++clickdebugCount < kDebugTaps) return;
        clickdebugCount = 0;
        sdk::SDKMgr::Instance()->OpenDebugPage();
    });

    btn_logout->onClick.AddListener([] { QuitApplication(); });
    btn_quit->onClick.AddListener([] { QuitApplication(); });

    // A missing key reads as 1, so both switches start on; a stored value other than 1 shows as
    // off.
    soundOn = engine::Settings::GetInt("Sound", 1) == 1;
    musicOn = engine::Settings::GetInt("Music", 1) == 1;
    placeKnob(go_sound, soundOn);
    placeKnob(go_music, musicOn);
    btn_sound->onClick.AddListener([this] { toggle("Sound", go_sound, soundOn, false); });
    btn_music->onClick.AddListener([this] { toggle("Music", go_music, musicOn, true); });

    if (g) {
        tx_wx_name->text = g->wxInfo.userInfo.nickName;
    }
    tx_wx_ID->text = economy::UserInfo::Instance().uid;
    economy::ShowHead(this, im_icon);

    // The advert's two figures come from the controller's configuration, so without a controller
    // there is nothing to ask for.
    if (g)
        sdk::SDKMgr::Instance()->ShowAds_rand_inter(sdk::ADIDs::id_person_inter, g->adConfig.p_inter_view_show,
                                                    g->adConfig.t_inter_view_delay);
}

void PersonalCenterView::OnDestroy() { board::LevelModel().isUIModel(false); }

void PersonalCenterView::toggle(const char* key, engine::GameObject* knob, bool& state, bool music) {
    ClickSound();
    // The stored setting decides, not `state`: 1 becomes 0, and anything else becomes 1. The same
    // number then serves as the volume, 0.0 or 1.0.
    const int value = engine::Settings::GetInt(key, 1) == 1 ? 0 : 1;
    engine::Settings::SetInt(key, value);
    state = value == 1;
    if (auto* g = economy::GameMgr::Instacne) {
        if (music) g->musicV(static_cast<float>(value));
        else g->soundV = static_cast<float>(value);
    }
    // A second tap within the 0.1 s slide would leave two tweens pulling the knob to opposite
    // ends, so the running one is ended first.
    engine::Tweens::Kill(knob);
    engine::Tweens::LocalMoveX(knob, state ? kKnobOn : kKnobOff, kKnobSeconds);
}

} // namespace account
