#include "app/Wiring.h"

#include "board/BoardLinks.h"
#include "config/level/LvlDM.h"
#include "economy/record/UserInfo.h"
#include "engine/assets/Decoding.h"
#include "engine/core/Services.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Reachability.h"
#include "net/LevelSource.h"
#include "net/bridge/EconomyBridge.h"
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

} // namespace

void WireSubsystems(const WiringOptions& options) {
    if (options.offline) engine::Reachability::SetReachable(false);

    net::InstallEconomyBridge();
    net::SetSdkIdentitySource([] {
        auto* sdk = sdk::SDKMgr::Instance();
        return net::SdkIdentity{sdk->GetUserId(), sdk->GetDeviceId(), sdk->GetChannel(), sdk->IsNatureChannel()};
    });
    shell::ResMgr::SetLevelRequester(net::MakeLevelServerSource());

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
    engine::Services::Remove<engine::PictureDecoder>();
}

void WirePictureDecoder(std::shared_ptr<engine::PictureDecoder> decoder) {
    engine::Services::Install<engine::PictureDecoder>(std::move(decoder));
}

} // namespace app
