#include "app/Wiring.h"

#include "app/Links.h"
#include "board/BoardLinks.h"
#include "config/level/LvlDM.h"
#include "economy/ports/HostPorts.h"
#include "economy/ports/ServerPorts.h"
#include "economy/ports/ViewPorts.h"
#include "economy/record/UserInfo.h"
#include "engine/core/Services.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Reachability.h"
#include "net/LevelSource.h"
#include "net/bridge/NetServerLink.h"
#include "sdk/EconomyLink.h"
#include "sdk/SDKMgr.h"
#include "shell/asset/ResMgr.h"

namespace app {
namespace {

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
    Services::Install<economy::ServerLink>(std::make_shared<net::NetServerLink>());
    Services::Install<economy::AdvertSink>(sdk::MakeEconomyLink());
    Services::Install<economy::ViewOpener>(std::make_shared<AppViews>());
    Services::Install<net::IdentitySource>(std::make_shared<RequestIdentity>());
    Services::Install<sdk::DevServerLink>(std::make_shared<DevServer>());
    shell::ResMgr::SetLevelRequester(net::MakeLevelServerSource());
}

} // namespace

void WireSubsystems(const WiringOptions& options) {
    if (options.offline) engine::Reachability::SetReachable(false);

    WireEconomyNetSdk();

    board::LevelModel().playerLevel = [] { return economy::UserInfo::Instance().curLevelID; };
    auto& links = board::Links();
    links.trackEventArray = [](const std::string& name, const std::map<std::string, std::string>& texts,
                               const std::map<std::string, int>& ints, const std::map<std::string, float>& decimals) {
        sdk::SDKMgr::Instance()->TrackEventArray(name, toDic<std::map<std::string, std::string>, sdk::StringDic>(texts),
                                                 toDic<std::map<std::string, int>, sdk::IntDic>(ints),
                                                 toDic<std::map<std::string, float>, sdk::FloatDic>(decimals));
    };
    links.trackGALevel = [](int level, int process) { sdk::SDKMgr::Instance()->TrackGALevel(level, process); };
}

void UnwireSubsystems() {
    engine::HttpClient::Shutdown();
    engine::Services::Reset();
}

} // namespace app
