/*
 * Joins the links declared by the network, SDK, shell and economy code to the objects that serve
 * them. The classes hold no state: a call reads the live singletons or data models, so a later
 * login shows in the next call without wiring anything again. Most calls answer on the spot;
 * ReportReward sends a message, and its answer reaches the controller later through a callback.
 */
#include "app/Links.h"

#include "board/CombCtrl.h"
#include "board/LevelModel.h"
#include "board/guide/NewGuidanceView.h"
#include "account/Account.h"
#include "economy/controller/GameMgr.h"
#include "economy/controller/ServerAnswers.h"
#include "economy/daily/SignDM.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "garden/GardenDM.h"
#include "net/AdReward.h"
#include "net/WWWMgr.h"
#include "sdk/SDKMgr.h"
#include "shell/model/DataModelBase.h"
#include "shell/login/LoginPanel.h"

#include <chrono>
#include <memory>

namespace app {

net::ClientIdentity RequestIdentity::Current() const {
    net::ClientIdentity who;
    who.uid = economy::UserInfo::Instance().uid;
    // Without a controller the WeChat fields, the authorization and the game version keep
    // ClientIdentity's defaults; the uid and the SDK's fields are filled either way.
    if (const auto* g = economy::GameMgr::Instacne) {
        who.wechatId = g->wxInfo.unionId;
        who.wechatName = g->wxInfo.userInfo.nickName;
        who.iconUrl = g->wxInfo.userInfo.iconUrl;
        who.authorization = g->wxInfo.accessToken;
        who.game_version = g->game_version;
    }
    auto* sdk = sdk::SDKMgr::Instance();
    who.sdkUID = sdk->GetUserId();
    who.sdkAndroidID = sdk->GetDeviceId();
    who.channel = sdk->GetChannel();
    who.isNatureChannel = sdk->IsNatureChannel();
    return who;
}

std::string DevServer::IdentityKey() const { return net::WWWMgr::Settings().devIdentityKey; }

void DevServer::ReportReward(const std::string& placement, const std::string& transId) {
    net::RequestData_AdReward record;
    record.uid = economy::UserInfo::Instance().uid;
    record.placement = placement;
    record.transId = transId;
    // Milliseconds since the Unix epoch, so one second after it is 1000. It has to be the system
    // clock: the value leaves the process, and a steady clock has no agreed starting point.
    record.time = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    auto message = std::make_shared<net::WWWAdReward>([](bool ok, std::string text) {
        // The controller is looked up when the answer arrives instead of being captured, since it
        // may have gone by then; the answer is then dropped.
        if (auto* g = economy::GameMgr::Instacne) economy::ApplyRewardAnswer(*g, ok, text);
    });
    message->SendData(record);
}

// Hands out the record itself, not a copy, so changes made through the reference are what Save
// stores.
protocol::PlayerRecord& StoredUserRecord::Get() { return economy::UserInfo::Instance(); }
void StoredUserRecord::Save() { economy::UserInfo::Instance().SaveUserInfo(false); }

// The login counts as open for as long as a panel instance exists.
bool AppViews::IsLoginOpen() const { return shell::LoginPanel::instance() != nullptr; }

void AppViews::OnWXLoginComplete(bool hasResult) {
    // The panel may have closed while WeChat was still working; the result is then ignored.
    if (auto* panel = shell::LoginPanel::instance()) panel->OnWXLoginComplete(hasResult);
}

void AppViews::ShowUpdate(int isUpdate, const std::string& url, const std::string& desc,
                          std::function<void()> onClose) {
    account::ShowUpdate(isUpdate, url, desc, std::move(onClose));
}

// This answer and the two orchard ones below are asked of the models anew on each call and not
// kept, so the home screen must ask again after a reward or a seed is taken.
bool AppHomeLinks::SignHasCanCollect() const {
    return shell::DataModelManager::Instance().GetDataModel<economy::SignDM>().HasCanCollect();
}

bool AppHomeLinks::IsUnlockGarden() const {
    return shell::DataModelManager::Instance().GetDataModel<garden::GardenDM>().IsUnlockGarden();
}

bool AppHomeLinks::GardenHasCanGetSeed() const {
    return shell::DataModelManager::Instance().GetDataModel<garden::GardenDM>().HasCanGetSeed();
}

} // namespace app
