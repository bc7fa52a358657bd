/*
 * Fills the engine::Services registry with the concrete classes behind the interfaces that the
 * subsystems ask for. WireSubsystems does most of it before the first scene loads, while a window
 * run adds the browser and the picture decoder afterwards. Some links live outside the registry,
 * in ResMgr and UIMgr. UnwireSubsystems ends the arrangement once the frame loop is over.
 */
#include "app/Wiring.h"

#include "app/PlayAreaLink.h"
#include "app/LevelLinks.h"
#include "account/Account.h"
#include "account/Pages.h"
#include "app/Links.h"
#include "board/LevelModel.h"
#include "board/guide/NewGuidanceView.h"
#include "board/link/BoardAnalytics.h"
#include "board/link/ElementArt.h"
#include "board/link/ShellLinks.h"
#include "economy/ports/HostPorts.h"
#include "economy/ports/ServerPorts.h"
#include "economy/ports/ViewPorts.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "economy/views/RegisterViews.h"
#include "engine/assets/Decoding.h"
#include "engine/core/Services.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Reachability.h"
#include "engine/render/MemoryImage.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "garden/GardenScreens.h"
#include "net/LevelSource.h"
#include "net/bridge/NetServerLink.h"
#include "sdk/EconomyLink.h"
#include "sdk/SDKMgr.h"
#include "shell/asset/ResMgr.h"
#include "shell/level/CanntPlayView.h"
#include "shell/home/MainView.h"
#include "shell/level/GameEndView.h"
#include "shell/level/LevelHost.h"
#include "shell/level/LevelOffers.h"
#include "shell/level/LevelView.h"
#include "shell/view/UIMgr.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace app {
namespace {

// Dic appears only in the return type and cannot be deduced, so callers spell out both types. An
// empty map gives a default-constructed Dic.
template <class Map, class Dic>
Dic toDic(const Map& map) {
    Dic dic;
    for (const auto& [key, value] : map) dic.Set(key, value);
    return dic;
}

// The economy's server, host and screens; the identity the requests carry; the desktop host's
// development server side.
void WireEconomyNetSdk() {
    using engine::Services;
    // The template argument is the interface, and it is also the key: users call Services::Get
    // with that type and never name the class installed here.
    Services::Install<economy::ServerLink>(std::make_shared<net::NetServerLink>());
    Services::Install<engine::MemoryImageDecoder>(engine::MakeSdlImageDecoder());
    Services::Install<economy::AdvertSink>(sdk::MakeEconomyLink());
    Services::Install<economy::ViewOpener>(std::make_shared<AppViews>());
    Services::Install<net::IdentitySource>(std::make_shared<RequestIdentity>());
    Services::Install<sdk::DevServerLink>(std::make_shared<DevServer>());
    shell::ResMgr::SetLevelRequester(net::MakeLevelServerSource());
}

// The board's analytics through the SDK manager.
class SdkBoardAnalytics final : public board::BoardAnalytics {
public:
    void TrackEventArray(const std::string& name, const std::map<std::string, std::string>& texts,
                         const std::map<std::string, int>& ints, const std::map<std::string, float>& decimals) override {
        // The manager is looked up for each event, so this adapter keeps no pointer to it and has
        // no state of its own.
        sdk::SDKMgr::Instance()->TrackEventArray(name, toDic<std::map<std::string, std::string>, sdk::StringDic>(texts),
                                                 toDic<std::map<std::string, int>, sdk::IntDic>(ints),
                                                 toDic<std::map<std::string, float>, sdk::FloatDic>(decimals));
    }
    void TrackGALevel(int level, int process) override { sdk::SDKMgr::Instance()->TrackGALevel(level, process); }
};

// The board's screens, analytics, element art and effect layer, and the level screen's host.
void WireBoard() {
    engine::Services::Install<shell::UserRecord>(std::make_shared<StoredUserRecord>());
    engine::Services::Install<board::LevelScreen>(std::make_shared<board::ShellLevelScreen>());
    // CombCtrl fetches BoardViews in Start and ElementArt whenever it clones an element, so both
    // must be in place before the play scene loads.
    engine::Services::Install<board::BoardViews>(std::make_shared<board::ShellBoardViews>());
    engine::Services::Install<board::EffectLayer>(std::make_shared<board::ShellEffectLayer>());
    engine::Services::Install<board::ElementArt>(std::make_shared<board::PackagedElementArt>());
    engine::Services::Install<board::BoardAnalytics>(std::make_shared<SdkBoardAnalytics>());
    engine::Services::Install<shell::LevelHost>(std::make_shared<board::BoardLevelHost>());
    engine::Services::Install<economy::PlayArea>(std::make_shared<BoardPlayArea>());
    engine::Services::Install<shell::LevelOffers>(std::make_shared<AppLevelOffers>());
    engine::Services::Install<shell::HomeLinks>(std::make_shared<AppHomeLinks>());
}

// Every view class, so that subsystems that cannot include one (and automation) open it by name.
void RegisterViews() {
    // The play scene opens "MainView" by name, so registration has to come before any scene is
    // built.
    shell::UIMgr::RegisterView<shell::LevelView>();
    shell::UIMgr::RegisterView<shell::GameEndView>();
    shell::UIMgr::RegisterView<shell::CanntPlayView>();
    shell::UIMgr::RegisterView<board::NewGuidanceView>();
    economy::RegisterViews();
    garden::RegisterViews();
    shell::RegisterHomeViews();
    account::RegisterViews();
}

// The overlays' sounds (the coin effect) follow the controller's sound switch.
void WireOverlaySound() {
    // The controller is looked up at each call because this hook is set before the first scene
    // loads. While there is no controller the sound is dropped silently.
    shell::UIMgr::playSound = [](const std::string& name) {
        if (auto* g = economy::GameMgr::Instacne) g->PlaySound(name);
    };
}

} // namespace

void WireSubsystems(const WiringOptions& options) {
    // Done before anything is wired, so no link is created while the network still counts as
    // reachable. Without offline the reachability state is left as it is.
    if (options.offline) engine::Reachability::SetReachable(false);

    WireEconomyNetSdk();

    WireBoard();
    RegisterViews();
    WireOverlaySound();
}

void UnwireSubsystems() {
    // The HTTP worker stops first, so that it cannot outlive the links dropped below.
    engine::HttpClient::Shutdown();
    // This hook is a static of UIMgr that Services::Reset does not reach, so it is cleared by
    // hand.
    shell::UIMgr::playSound = nullptr;
    engine::Services::Reset();
}

namespace {

class SdlBrowser final : public account::WebPageOpener {
public:
    void Open(const std::string& url) override {
        // SDL returns 0 once the request is handed over, which does not prove that the page
        // loaded. A failure is only logged and play goes on.
        if (SDL_OpenURL(url.c_str()) != 0) spdlog::warn("[app] the browser did not open {}: {}", url, SDL_GetError());
    }
};

} // namespace

void WireBrowser() { engine::Services::Install<account::WebPageOpener>(std::make_shared<SdlBrowser>()); }

// The decoder comes from the window. At shutdown the registry lets go of it in UnwireSubsystems,
// which main calls before it destroys the window.
void WirePictureDecoder(std::shared_ptr<engine::PictureDecoder> decoder) {
    engine::Services::Install<engine::PictureDecoder>(std::move(decoder));
}

} // namespace app
