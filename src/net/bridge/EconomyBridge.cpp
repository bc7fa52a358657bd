/*
 * Connects the request layer and the economy in both directions: answers reach the economy through
 * an EconomyState, and the economy's requests leave through the objects put into economy::Ports.
 * The identity is handed over as a function, not as a snapshot, so it is built from the live
 * records when it is asked for. The SDK part comes from a replaceable callback that can be set
 * before or after the bridge is installed.
 */
#include "net/bridge/EconomyBridge.h"

#include "economy/controller/GameMgr.h"
#include "economy/ports/Ports.h"
#include "economy/record/UserInfo.h"
#include "net/WWWMgr.h"
#include "net/bridge/EconomyPorts.h"
#include "net/bridge/EconomyState.h"

namespace net {
namespace {

// Built on first use, so setting the callback does not depend on the initialisation order of
// globals in other files.
std::function<SdkIdentity()>& sdkSlot() {
    static std::function<SdkIdentity()> f;
    return f;
}

} // namespace

void SetSdkIdentitySource(std::function<SdkIdentity()> sdk) { sdkSlot() = std::move(sdk); }

ClientIdentity EconomyIdentity() {
    ClientIdentity who;
    who.uid = economy::UserInfo::Instance().uid;
    // Without a controller the WeChat fields and game_version keep their defaults; the uid is
    // still sent, as it comes from the player record.
    if (const auto* g = economy::GameMgr::Instacne) {
        who.wechatId = g->wxInfo.unionId;
        who.wechatName = g->wxInfo.userInfo.nickName;
        who.iconUrl = g->wxInfo.userInfo.iconUrl;
        who.game_version = g->game_version;
    }
    if (const auto& sdk = sdkSlot()) {
        SdkIdentity ids = sdk();
        who.sdkUID = std::move(ids.sdkUID);
        who.sdkAndroidID = std::move(ids.sdkAndroidID);
        who.channel = std::move(ids.channel);
        who.isNatureChannel = ids.isNatureChannel;
    }
    return who;
}

void InstallEconomyBridge() {
    WWWMgr::SetClientState(std::make_unique<EconomyState>());
    WWWMgr::SetIdentitySource(EconomyIdentity);
    auto& ports = economy::Ports::Instance();
    ports.credits = std::make_unique<NetCreditSender>();
    ports.uploader = std::make_unique<NetRecordUploader>();
    ports.serverTime = std::make_unique<NetServerTimeSource>();
    ports.moneyConfig = std::make_unique<NetMoneyConfigSource>();
    ports.requests = std::make_unique<NetRequestLayer>();
}

} // namespace net
