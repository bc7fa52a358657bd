#include "account/PersonalCenterView.h"

#include "account/Pages.h"
#include "board/LevelModel.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "sdk/ADIDs.h"
#include "sdk/SDKMgr.h"
#include "shell/model/LvlDM.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>

namespace account {
namespace {

// The controller's avatar picture as a sprite: its bytes kept in the data folder under a name of its
// address, decoded by the renderer like any picture file. Null without a picture.
engine::SpriteRef avatarSprite(const economy::IconTexture& head, const std::string& url) {
    if (!head || head->empty()) return nullptr;
    const auto file = engine::Paths::DataDir() / fmt::format("avatar_{:016x}", std::hash<std::string>{}(url));
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(head->data()), static_cast<std::streamsize>(head->size()));
        if (!out) {
            spdlog::warn("[account] the avatar picture could not be kept; the default shows");
            return nullptr;
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->key = "avatar";
    sprite->file = file;
    const auto size = engine::PngSize(file);
    sprite->width = size ? size->first : 132;
    sprite->height = size ? size->second : 132;
    return sprite;
}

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
        if (++clickdebugCount < kDebugTaps) return;
        clickdebugCount = 0;
        sdk::SDKMgr::Instance()->OpenDebugPage();
    });

    btn_logout->onClick.AddListener([] { QuitApplication(); });
    btn_quit->onClick.AddListener([] { QuitApplication(); });

    soundOn = engine::Settings::GetInt("Sound", 1) == 1;
    musicOn = engine::Settings::GetInt("Music", 1) == 1;
    placeKnob(go_sound, soundOn);
    placeKnob(go_music, musicOn);
    btn_sound->onClick.AddListener([this] { toggle("Sound", go_sound, soundOn, false); });
    btn_music->onClick.AddListener([this] { toggle("Music", go_music, musicOn, true); });

    if (g) {
        if (auto avatar = avatarSprite(g->head, g->wxInfo.userInfo.iconUrl)) im_icon->sprite = std::move(avatar);
        tx_wx_name->text = g->wxInfo.userInfo.nickName;
    }
    tx_wx_ID->text = economy::UserInfo::Instance().uid;

    if (g)
        sdk::SDKMgr::Instance()->ShowAds_rand_inter(sdk::ADIDs::id_person_inter, g->adConfig.p_inter_view_show,
                                                    g->adConfig.t_inter_view_delay);
}

void PersonalCenterView::OnDestroy() { board::LevelModel().isUIModel(false); }

void PersonalCenterView::toggle(const char* key, engine::GameObject* knob, bool& state, bool music) {
    ClickSound();
    const int value = engine::Settings::GetInt(key, 1) == 1 ? 0 : 1;
    engine::Settings::SetInt(key, value);
    state = value == 1;
    if (auto* g = economy::GameMgr::Instacne) {
        if (music) g->musicV(static_cast<float>(value));
        else g->soundV = static_cast<float>(value);
    }
    engine::Tweens::Kill(knob);
    engine::Tweens::LocalMoveX(knob, state ? kKnobOn : kKnobOff, kKnobSeconds);
}

} // namespace account
