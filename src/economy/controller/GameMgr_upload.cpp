// Upload of the player record's differences from the last known server copy.
#include "economy/controller/GameMgr.h"

#include "economy/controller/Links.h"
#include "economy/controller/ServerAnswers.h"
#include "economy/record/JsonRead.h"
#include "economy/record/Sameness.h"

#include <spdlog/spdlog.h>

namespace economy {

std::optional<engine::OrderedJson> GameMgr::BuildUploadJson() const {
    if (!user_server) return std::nullopt;
    const UserInfo& l = UserInfo::Instance();
    const UserInfo& s = *user_server;
    engine::OrderedJson j = engine::OrderedJson::object();
#define POPGROVE_DIFF(field) \
    if (l.field != s.field) j[#field] = l.field
    POPGROVE_DIFF(orderTotalCount);
    POPGROVE_DIFF(lastCompleteOrderTime);
    POPGROVE_DIFF(orderDayNum);
    POPGROVE_DIFF(wormDayNum);
    POPGROVE_DIFF(waterDayNum);
    POPGROVE_DIFF(freeWater);
    POPGROVE_DIFF(completeWaterOrWormNumDay);
    POPGROVE_DIFF(completeSignContinuityDay);
    POPGROVE_DIFF(loginGameContinueDay);
    POPGROVE_DIFF(clickTreeTimes);
    POPGROVE_DIFF(boxRedPackageNum_cur);
    POPGROVE_DIFF(boxRedPackageNum_before);
    POPGROVE_DIFF(enterGameTimes);
    POPGROVE_DIFF(lastLvlShowSamllRedpackge);
    POPGROVE_DIFF(firstEnterGameDayTime);
    POPGROVE_DIFF(getFalseMoneyTimes);
#undef POPGROVE_DIFF
    if (l.falseMoneyNum != s.falseMoneyNum) j["falseMoneyNum"] = jsonread::FloatForJson(l.falseMoneyNum);
    if (l.totalVideoNum != s.totalVideoNum) j["totalVideoNum"] = l.totalVideoNum;

    // Collections go as the text of their stored form, under the field name followed by "s".
    using C = UserCollection;
    const auto collection = [&](C c, const char* name, bool same) {
        if (s.Has(c) && !same) j[std::string(name) + "s"] = l.CollectionJson(c).dump();
    };
    collection(C::seedCodeNumDic, "seedCodeNumDic", IsSame(l.seedCodeNumDic, s.seedCodeNumDic));
    collection(C::curGardenOrderDic, "curGardenOrderDic", IsSame2(l.curGardenOrderDic, s.curGardenOrderDic));
    collection(C::nextGardenOrderDic, "nextGardenOrderDic", IsSame2(l.nextGardenOrderDic, s.nextGardenOrderDic));
    collection(C::mGroundDic, "mGroundDic", IsSame3(l.mGroundDic, s.mGroundDic));
    collection(C::orderRewardDayDic, "orderRewardDayDic", IsSame1(l.orderRewardDayDic, s.orderRewardDayDic));
    collection(C::toolsNumDic, "toolsNumDic", IsSame(l.toolsNumDic, s.toolsNumDic));

    if (j.empty()) return std::nullopt;
    j["uid"] = l.uid;
    j["appVersion"] = AppVersion();
    return j;
}

void GameMgr::CheckUserDataLocalAndServer() {
    const auto body = BuildUploadJson();
    if (!body) return;
    // The copy is what the server will hold once it confirms; uploads are not serialised.
    auto sent = std::make_shared<UserInfo>(UserInfo::Instance().Copy());
    engine::Weak<GameMgr> self(this);
    links::Server().SaveUserData(body->dump(), [self, sent](bool ok, const std::string& text) {
        auto* g = self.get();
        if (!g || !ReadEnvelope("save", ok, text)) return;
        g->user_server = std::make_unique<UserInfo>(*sent);
    });
}

} // namespace economy
