#include "app/Links.h"

#include "app/StartUp.h"
#include "board/CombCtrl.h"
#include "board/LevelModel.h"
#include "board/guide/NewGuidanceView.h"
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

#include <chrono>
#include <memory>

namespace app {

namespace {

// Runs `closed` when the object it sits on goes.
class OnGone final : public engine::Component {
public:
    std::function<void()> closed;
    void OnDestroy() override {
        if (closed) std::exchange(closed, nullptr)();
    }
};

StartUp* liveStartUp() {
    auto* object = engine::GameObject::Find(StartUp::kObjectName);
    if (!object || object->isDestroying()) return nullptr;
    return object->GetComponent<StartUp>();
}

} // namespace

net::ClientIdentity RequestIdentity::Current() const {
    net::ClientIdentity who;
    who.uid = economy::UserInfo::Instance().uid;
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
    record.time = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    auto message = std::make_shared<net::WWWAdReward>([](bool ok, std::string text) {
        if (auto* g = economy::GameMgr::Instacne) economy::ApplyRewardAnswer(*g, ok, text);
    });
    message->SendData(record);
}

protocol::PlayerRecord& StoredUserRecord::Get() { return economy::UserInfo::Instance(); }
void StoredUserRecord::Save() { economy::UserInfo::Instance().SaveUserInfo(false); }

bool AppViews::IsLoginOpen() const { return liveStartUp() != nullptr; }

void AppViews::OnWXLoginComplete(bool hasResult) {
    if (StartUp* s = liveStartUp()) s->OnWXLoginComplete(hasResult);
}

bool AppHomeLinks::SignHasCanCollect() const {
    return shell::DataModelManager::Instance().GetDataModel<economy::SignDM>().HasCanCollect();
}

bool AppHomeLinks::IsUnlockGarden() const {
    return shell::DataModelManager::Instance().GetDataModel<garden::GardenDM>().IsUnlockGarden();
}

bool AppHomeLinks::GardenHasCanGetSeed() const {
    return shell::DataModelManager::Instance().GetDataModel<garden::GardenDM>().HasCanGetSeed();
}

void BoardPlayHost::SetUIModel(bool on) { board::LevelModel().isUIModel(on); }

bool BoardPlayHost::BoardExists() const { return board::CombCtrl::Live() != nullptr; }

// NOTE: the board keeps its guide-combination check private; until it offers it, a withdrawal arms
// no combination hint.
void BoardPlayHost::CheckGuidComb() {}

bool BoardPlayHost::ShowGuide(int step, engine::GameObject* target, std::function<void()> closed) {
    board::NewGuidanceView* guide = board::NewGuidanceView::OpenGuide();
    if (!guide || !target) return false;
    guide->Show(step, target->position(), nullptr);
    guide->gameObject()->AddComponent<OnGone>()->closed = std::move(closed);
    return true;
}

void BoardPlayHost::CloseGuide() {
    board::NewGuidanceView* guide = board::NewGuidanceView::instance.get();
    if (guide && !guide->gameObject()->isDestroying()) guide->Close();
}

} // namespace app
