#include "sdk/automation/SdkCommands.h"

#include "sdk/SDKMgr.h"
#include "sdk/desktop/AdOverlay.h"

#include "engine/automation/Automation.h"

#include <fmt/format.h>

namespace sdk {

namespace {

engine::OrderedJson show(const engine::OrderedJson& command) {
    const std::string kind = engine::Automation::String(command, "kind");
    const std::string id = command.contains("id") ? engine::Automation::String(command, "id") : std::string{};
    if (kind != "closeFeed" && id.empty()) throw engine::CommandError("sdk.show needs an \"id\"");
    SDKMgr* mgr = SDKMgr::Instance();
    engine::Weak<SDKMgr> self(mgr);
    if (kind == "video")
        mgr->ShowAds_RewardVideo(id, [self] {
            if (SDKMgr* m = self.get()) ++m->automationVideosPaid;
        }, command.value("redpack", false));
    else if (kind == "splash") mgr->ShowAds_Splash(id);
    else if (kind == "inter") mgr->ShowAds_Inter(id);
    else if (kind == "full") mgr->ShowAds_Full(id);
    else if (kind == "feed") mgr->ShowAds_Feed(id);
    else if (kind == "closeFeed") mgr->Close_Feed();
    else throw engine::CommandError(fmt::format("unknown advert kind '{}'", kind));
    return engine::OrderedJson::object();
}

engine::OrderedJson close(const engine::OrderedJson&) {
    auto open = AdOverlays::Open();
    if (open.empty()) throw engine::CommandError("no advert on screen");
    open.back()->Close();
    return engine::OrderedJson{{"closed", AdKindName(open.back()->kind)}};
}

engine::OrderedJson state(const engine::OrderedJson&) {
    const SDKMgr* mgr = SDKMgr::Instance();
    engine::OrderedJson ads = engine::OrderedJson::array();
    for (const AdOverlay* o : AdOverlays::Open())
        ads.push_back({{"kind", AdKindName(o->kind)}, {"id", o->placementId}, {"remaining", o->remaining()}});
    return engine::OrderedJson{{"isShowAding", mgr->isShowAding},
                               {"isDelayShowInter", mgr->isDelayShowInter},
                               {"videosPaid", mgr->automationVideosPaid},
                               {"snowflakeId", mgr->snowflakeId},
                               {"sdkUID", mgr->sdkUID},
                               {"sdkAndroidID", mgr->sdkAndroidID},
                               {"adverts", ads}};
}

} // namespace

void RegisterSdkCommands() {
    engine::Automation::Register("sdk.show", show);
    engine::Automation::Register("sdk.close", close);
    engine::Automation::Register("sdk.state", state);
}

} // namespace sdk
