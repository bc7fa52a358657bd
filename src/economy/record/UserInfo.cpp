#include "economy/record/UserInfo.h"

#include "economy/record/JsonRead.h"
#include "economy/record/Sameness.h"
#include "economy/time/DateTime.h"
#include "engine/storage/Settings.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace economy {

namespace {

std::function<void()>& uploadHandler() {
    static std::function<void()> handler;
    return handler;
}

template <class V>
void readDict(const engine::Json& j, const char* key, Dictionary_Ser<int, V>& out, UserInfo& u, UserCollection c) {
    const auto* v = jsonread::Member(j, key);
    if (!v) {
        u.SetPresent(c, false);
        return;
    }
    if (!v->is_object()) throw RecordError(std::string("\"") + key + "\" is not an object");
    config::FromParallelLists(
        *v, out, [key](const engine::Json& k) { return jsonread::ToInt32(k, key); },
        [key](const engine::Json& e) {
            if constexpr (std::is_same_v<V, int>) return jsonread::ToInt32(e, key);
            else if constexpr (std::is_same_v<V, bool>) return jsonread::ToBool(e, key);
            else {
                if (!e.is_object()) throw RecordError(std::string("a value of \"") + key + "\" is not an object");
                V value;
                from_json(e, value);
                return value;
            }
        });
    u.SetPresent(c, true);
}

} // namespace

std::unique_ptr<UserInfo>& UserInfo::instanceSlot() {
    static std::unique_ptr<UserInfo> slot;
    return slot;
}

UserInfo& UserInfo::Instance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<UserInfo>(ReadUserInfo());
    return *slot;
}

void UserInfo::ResetInstanceForTests() { instanceSlot().reset(); }

void UserInfo::SetUploadHandler(std::function<void()> handler) { uploadHandler() = std::move(handler); }

engine::OrderedJson UserInfo::ToJson() const {
    engine::OrderedJson j = engine::OrderedJson::object();
    j["inviteId"] = inviteId;
    j["uid"] = uid;
    j["curLevelID"] = curLevelID;
    j["orderTotalCountForCompleted"] = orderTotalCountForCompleted;
    j["orderTotalCount"] = orderTotalCount;
    j["lastCompleteOrderTime"] = lastCompleteOrderTime;
    j["seedCodeNumDic"] = seedCodeNumDic;
    j["curGardenOrderDic"] = curGardenOrderDic;
    j["nextGardenOrderDic"] = nextGardenOrderDic;
    j["mGroundDic"] = mGroundDic;
    j["firstEnterGameDayTime"] = firstEnterGameDayTime;
    j["orderDayNum"] = orderDayNum;
    j["wormDayNum"] = wormDayNum;
    j["waterDayNum"] = waterDayNum;
    j["freeWater"] = freeWater;
    j["orderRewardDayDic"] = orderRewardDayDic;
    j["clickTreeTimes"] = clickTreeTimes;
    j["treeCDTime"] = treeCDTime;
    j["treeRedPackgeDayNum"] = treeRedPackgeDayNum;
    j["goldNum"] = goldNum;
    j["redPackageNum"] = redPackageNum;
    j["boxRedPackageNum_cur"] = boxRedPackageNum_cur;
    j["boxRedPackageNum_before"] = boxRedPackageNum_before;
    j["completeSignContinuityDay"] = completeSignContinuityDay;
    j["completeWaterOrWormNumDay"] = completeWaterOrWormNumDay;
    j["spinNum"] = spinNum;
    j["toolsNumDic"] = toolsNumDic;
    j["enterGameTimes"] = enterGameTimes;
    j["lastLvlShowSamllRedpackge"] = lastLvlShowSamllRedpackge;
    j["signDayRewardList"] = signDayRewardList;
    j["inviteFirendNum"] = inviteFirendNum;
    j["loginGameContinueDay"] = loginGameContinueDay;
    j["getFalseMoneyTimes"] = getFalseMoneyTimes;
    j["falseMoneyNum"] = jsonread::FloatForJson(falseMoneyNum);
    j["totalVideoNum"] = totalVideoNum;
    return j;
}

engine::OrderedJson UserInfo::CollectionJson(UserCollection c) const {
    switch (c) {
    case UserCollection::seedCodeNumDic: return seedCodeNumDic;
    case UserCollection::curGardenOrderDic: return curGardenOrderDic;
    case UserCollection::nextGardenOrderDic: return nextGardenOrderDic;
    case UserCollection::mGroundDic: return mGroundDic;
    case UserCollection::orderRewardDayDic: return orderRewardDayDic;
    case UserCollection::toolsNumDic: return toolsNumDic;
    case UserCollection::signDayRewardList: return signDayRewardList;
    }
    return {};
}

UserInfo UserInfo::FromJson(const engine::Json& j) {
    using jsonread::Read;
    if (!j.is_object()) throw RecordError("the player record is not a JSON object");
    UserInfo u;
    Read(j, "inviteId", u.inviteId);
    Read(j, "uid", u.uid);
    Read(j, "curLevelID", u.curLevelID);
    Read(j, "orderTotalCountForCompleted", u.orderTotalCountForCompleted);
    Read(j, "orderTotalCount", u.orderTotalCount);
    Read(j, "lastCompleteOrderTime", u.lastCompleteOrderTime);
    readDict(j, "seedCodeNumDic", u.seedCodeNumDic, u, UserCollection::seedCodeNumDic);
    readDict(j, "curGardenOrderDic", u.curGardenOrderDic, u, UserCollection::curGardenOrderDic);
    readDict(j, "nextGardenOrderDic", u.nextGardenOrderDic, u, UserCollection::nextGardenOrderDic);
    readDict(j, "mGroundDic", u.mGroundDic, u, UserCollection::mGroundDic);
    Read(j, "firstEnterGameDayTime", u.firstEnterGameDayTime);
    Read(j, "orderDayNum", u.orderDayNum);
    Read(j, "wormDayNum", u.wormDayNum);
    Read(j, "waterDayNum", u.waterDayNum);
    Read(j, "freeWater", u.freeWater);
    readDict(j, "orderRewardDayDic", u.orderRewardDayDic, u, UserCollection::orderRewardDayDic);
    Read(j, "clickTreeTimes", u.clickTreeTimes);
    Read(j, "treeCDTime", u.treeCDTime);
    Read(j, "treeRedPackgeDayNum", u.treeRedPackgeDayNum);
    Read(j, "goldNum", u.goldNum);
    Read(j, "redPackageNum", u.redPackageNum);
    Read(j, "boxRedPackageNum_cur", u.boxRedPackageNum_cur);
    Read(j, "boxRedPackageNum_before", u.boxRedPackageNum_before);
    Read(j, "completeSignContinuityDay", u.completeSignContinuityDay);
    Read(j, "completeWaterOrWormNumDay", u.completeWaterOrWormNumDay);
    Read(j, "spinNum", u.spinNum);
    readDict(j, "toolsNumDic", u.toolsNumDic, u, UserCollection::toolsNumDic);
    Read(j, "enterGameTimes", u.enterGameTimes);
    Read(j, "lastLvlShowSamllRedpackge", u.lastLvlShowSamllRedpackge);
    if (jsonread::Member(j, "signDayRewardList")) Read(j, "signDayRewardList", u.signDayRewardList);
    else u.SetPresent(UserCollection::signDayRewardList, false);
    Read(j, "inviteFirendNum", u.inviteFirendNum);
    Read(j, "loginGameContinueDay", u.loginGameContinueDay);
    Read(j, "getFalseMoneyTimes", u.getFalseMoneyTimes);
    Read(j, "falseMoneyNum", u.falseMoneyNum);
    Read(j, "totalVideoNum", u.totalVideoNum);
    return u;
}

void to_json(engine::OrderedJson& j, const UserInfo& u) { j = u.ToJson(); }
void from_json(const engine::Json& j, UserInfo& u) { u = UserInfo::FromJson(j); }

UserInfo UserInfo::ReadUserInfo() {
    const std::string text = engine::Settings::GetString(kStoreKey, "");
    if (text.empty()) return UserInfo{};
    try {
        UserInfo u = FromJson(engine::Json::parse(text));
        // The device's own record always has every collection: one missing from the text is empty.
        u.present_.set();
        return u;
    } catch (const std::exception& e) {
        const std::string backupKey = kBackupKeyPrefix + std::to_string(DateTime::Now().Ticks());
        engine::Settings::SetString(backupKey, text);
        spdlog::error("[economy] stored player record unreadable ({}); starting a new record, the old text is kept "
                      "under \"{}\"",
                      e.what(), backupKey);
        return UserInfo{};
    }
}

void UserInfo::SaveUserInfo(bool sendServer) const {
    engine::Settings::SetString(kStoreKey, ToJson().dump());
    if (sendServer) {
        if (const auto& handler = uploadHandler()) handler();
    }
}

void UserInfo::ReadServerUserInfo(const UserInfo& user) {
    UserInfo& local = Instance();
    try {
        local.curLevelID = user.curLevelID;
        local.orderTotalCount = user.orderTotalCount;
        local.orderTotalCountForCompleted = user.orderTotalCountForCompleted;
        local.lastCompleteOrderTime = user.lastCompleteOrderTime;
        local.firstEnterGameDayTime = user.firstEnterGameDayTime;
        local.orderDayNum = user.orderDayNum;
        local.wormDayNum = user.wormDayNum;
        local.waterDayNum = user.waterDayNum;
        local.freeWater = user.freeWater;
        local.clickTreeTimes = user.clickTreeTimes;
        local.treeCDTime = user.treeCDTime;
        local.treeRedPackgeDayNum = user.treeRedPackgeDayNum;
        local.goldNum = user.goldNum;
        local.redPackageNum = user.redPackageNum;
        local.boxRedPackageNum_cur = user.boxRedPackageNum_cur;
        local.boxRedPackageNum_before = user.boxRedPackageNum_before;
        local.completeSignContinuityDay = user.completeSignContinuityDay;
        local.completeWaterOrWormNumDay = user.completeWaterOrWormNumDay;
        local.spinNum = user.spinNum;
        local.enterGameTimes = user.enterGameTimes;
        local.lastLvlShowSamllRedpackge = user.lastLvlShowSamllRedpackge;
        local.inviteFirendNum = user.inviteFirendNum;
        local.loginGameContinueDay = user.loginGameContinueDay;
        local.getFalseMoneyTimes = user.getFalseMoneyTimes;
        local.falseMoneyNum = user.falseMoneyNum;
        local.totalVideoNum = user.totalVideoNum;

        using C = UserCollection;
        if (user.Has(C::seedCodeNumDic) && !IsSame(local.seedCodeNumDic, user.seedCodeNumDic))
            local.seedCodeNumDic = user.seedCodeNumDic;
        if (user.Has(C::curGardenOrderDic) && !IsSame2(local.curGardenOrderDic, user.curGardenOrderDic))
            local.curGardenOrderDic = user.curGardenOrderDic;
        if (user.Has(C::nextGardenOrderDic) && !IsSame2(local.nextGardenOrderDic, user.nextGardenOrderDic))
            local.nextGardenOrderDic = user.nextGardenOrderDic;
        if (user.Has(C::mGroundDic) && !IsSame3(local.mGroundDic, user.mGroundDic))
            local.mGroundDic = user.mGroundDic;
        if (user.Has(C::orderRewardDayDic) && !IsSame1(local.orderRewardDayDic, user.orderRewardDayDic))
            local.orderRewardDayDic = user.orderRewardDayDic;
        if (user.Has(C::toolsNumDic) && !IsSame(local.toolsNumDic, user.toolsNumDic))
            local.toolsNumDic = user.toolsNumDic;
        if (user.Has(C::signDayRewardList) && !IsSame5(local.signDayRewardList, user.signDayRewardList))
            local.signDayRewardList = user.signDayRewardList;

        local.SaveUserInfo(false);
    } catch (const std::exception& e) {
        spdlog::error("用户数据同步错误: {}", e.what());
    }
}

UserInfo UserInfo::Copy() const {
    UserInfo c;
    c.curLevelID = curLevelID;
    c.orderTotalCount = orderTotalCount;
    c.orderTotalCountForCompleted = orderTotalCountForCompleted;
    c.lastCompleteOrderTime = lastCompleteOrderTime;
    c.firstEnterGameDayTime = firstEnterGameDayTime;
    c.orderDayNum = orderDayNum;
    c.wormDayNum = wormDayNum;
    c.waterDayNum = waterDayNum;
    c.freeWater = freeWater;
    c.clickTreeTimes = clickTreeTimes;
    c.treeCDTime = treeCDTime;
    c.treeRedPackgeDayNum = treeRedPackgeDayNum;
    c.goldNum = goldNum;
    c.redPackageNum = redPackageNum;
    c.boxRedPackageNum_cur = boxRedPackageNum_cur;
    c.boxRedPackageNum_before = boxRedPackageNum_before;
    c.completeSignContinuityDay = completeSignContinuityDay;
    c.completeWaterOrWormNumDay = completeWaterOrWormNumDay;
    c.spinNum = spinNum;
    c.enterGameTimes = enterGameTimes;
    c.lastLvlShowSamllRedpackge = lastLvlShowSamllRedpackge;
    c.inviteFirendNum = inviteFirendNum;
    c.loginGameContinueDay = loginGameContinueDay;
    c.getFalseMoneyTimes = getFalseMoneyTimes;
    c.falseMoneyNum = falseMoneyNum;
    c.totalVideoNum = totalVideoNum;
    // Values hold scalars and plain records only, so assignment is the deep copy. Absence is kept:
    // a copy of a server record that lacks a collection must not look like an empty one to the merge.
    c.seedCodeNumDic = seedCodeNumDic;
    c.toolsNumDic = toolsNumDic;
    c.orderRewardDayDic = orderRewardDayDic;
    c.curGardenOrderDic = curGardenOrderDic;
    c.nextGardenOrderDic = nextGardenOrderDic;
    c.mGroundDic = mGroundDic;
    c.signDayRewardList = signDayRewardList;
    c.present_ = present_;
    return c;
}

} // namespace economy
