#include "app/Wiring.h"

#include "board/LevelModel.h"
#include "board/link/BoardAnalytics.h"
#include "board/link/ElementArt.h"
#include "board/link/ShellLinks.h"
#include "config/level/LvlDM.h"
#include "economy/record/UserInfo.h"
#include "engine/core/Services.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Reachability.h"
#include "net/LevelSource.h"
#include "net/bridge/EconomyBridge.h"
#include "sdk/SDKMgr.h"
#include "shell/asset/ResMgr.h"
#include "shell/level/LevelHost.h"

namespace app {
namespace {

template <class Map, class Dic>
Dic toDic(const Map& map) {
    Dic dic;
    for (const auto& [key, value] : map) dic.Set(key, value);
    return dic;
}

// ---- The board's links -------------------------------------------------------------------------

// The board's analytics through the SDK manager.
class SdkBoardAnalytics final : public board::BoardAnalytics {
public:
    void TrackEventArray(const std::string& name, const std::map<std::string, std::string>& texts,
                         const std::map<std::string, int>& ints, const std::map<std::string, float>& decimals) override {
        sdk::SDKMgr::Instance()->TrackEventArray(name, toDic<std::map<std::string, std::string>, sdk::StringDic>(texts),
                                                 toDic<std::map<std::string, int>, sdk::IntDic>(ints),
                                                 toDic<std::map<std::string, float>, sdk::FloatDic>(decimals));
    }
    void TrackGALevel(int level, int process) override { sdk::SDKMgr::Instance()->TrackGALevel(level, process); }
};

// The board's screens, analytics, element art and effect layer, and the level screen's host.
void WireBoard() {
    board::LevelModel().playerLevel = [] { return economy::UserInfo::Instance().curLevelID; };
    engine::Services::Install<board::LevelScreen>(std::make_shared<board::ShellLevelScreen>());
    engine::Services::Install<board::BoardViews>(std::make_shared<board::ShellBoardViews>());
    engine::Services::Install<board::EffectLayer>(std::make_shared<board::ShellEffectLayer>());
    engine::Services::Install<board::ElementArt>(std::make_shared<board::PackagedElementArt>());
    engine::Services::Install<board::BoardAnalytics>(std::make_shared<SdkBoardAnalytics>());
    engine::Services::Install<shell::LevelHost>(std::make_shared<board::BoardLevelHost>());
}

// ---- end of the board's links -------------------------------------------------------------------

} // namespace

void WireSubsystems(const WiringOptions& options) {
    if (options.offline) engine::Reachability::SetReachable(false);

    net::InstallEconomyBridge();
    net::SetSdkIdentitySource([] {
        auto* sdk = sdk::SDKMgr::Instance();
        return net::SdkIdentity{sdk->GetUserId(), sdk->GetDeviceId(), sdk->GetChannel(), sdk->IsNatureChannel()};
    });
    shell::ResMgr::SetLevelRequester(net::MakeLevelServerSource());

    WireBoard();
}

void UnwireSubsystems() { engine::HttpClient::Shutdown(); }

} // namespace app
