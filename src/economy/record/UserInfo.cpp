/*
 * Keeps the one live player record and moves it between memory, the settings store and server
 * copies. Instance() loads it on first use, SaveUserInfo writes it back and may then run the
 * upload handler, and ReadServerUserInfo overwrites it from a server copy and saves. Presence bits
 * travel with a record from FromJson through Copy to the merge, which is how a collection missing
 * from a server text is told apart from an empty one.
 */
#include "economy/record/UserInfo.h"

#include "economy/record/JsonRead.h"
#include "economy/record/Sameness.h"
#include "economy/time/DateTime.h"
#include "engine/storage/Settings.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace economy {

namespace {

// Pairs each collection with its wire name, for FromJson and CollectionNamed. A new collection
// needs an entry here: without one it would stay marked present even when the text lacks it,
// because the bits start all set. kUserCollectionCount must grow too, or the bitset throws on the
// new index.
constexpr std::pair<UserCollection, const char*> kCollections[] = {
    {UserCollection::seedCodeNumDic, "seedCodeNumDic"},   {UserCollection::curGardenOrderDic, "curGardenOrderDic"},
    {UserCollection::nextGardenOrderDic, "nextGardenOrderDic"}, {UserCollection::mGroundDic, "mGroundDic"},
    {UserCollection::orderRewardDayDic, "orderRewardDayDic"}, {UserCollection::toolsNumDic, "toolsNumDic"},
    {UserCollection::signDayRewardList, "signDayRewardList"},
};

} // namespace

namespace {

// A function-local static is built on first use, so a handler can be set without depending on the
// initialisation order of other globals.
std::function<void()>& uploadHandler() {
    static std::function<void()> handler;
    return handler;
}

} // namespace

std::unique_ptr<UserInfo>& UserInfo::instanceSlot() {
    static std::unique_ptr<UserInfo> slot;
    return slot;
}

// The reference stays valid until ResetInstanceForTests destroys the record. Later calls don't
// look at the store again.
UserInfo& UserInfo::Instance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<UserInfo>(ReadUserInfo());
    return *slot;
}

void UserInfo::ResetInstanceForTests() { instanceSlot().reset(); }

void UserInfo::SetUploadHandler(std::function<void()> handler) { uploadHandler() = std::move(handler); }

engine::OrderedJson UserInfo::ToJson() const { return protocol::Write(static_cast<const protocol::PlayerRecord&>(*this)); }

// Presence isn't consulted: an absent collection is written with whatever it holds, so a caller
// that cares must ask Has first. The dictionaries and the list convert through their own JSON
// conversions.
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
    // Reached only by a value outside the enum; the result is a JSON null.
    return {};
}

// Starts from a new record and reads the text over it, so absent scalars keep their new-record
// values and leave no trace of having been absent. Only collections get a presence bit: for a text
// with "toolsNumDic": null and no other collection, all of them are marked absent.
UserInfo UserInfo::FromJson(const engine::Json& j) {
    UserInfo u;
    protocol::ReadOver(j, static_cast<protocol::PlayerRecord&>(u));
    // A collection absent or null in the text is absent: the merge and the upload leave it alone.
    for (const auto& [c, name] : kCollections) u.SetPresent(c, jsonread::Member(j, name) != nullptr);
    return u;
}

std::optional<UserCollection> CollectionNamed(std::string_view name) {
    for (const auto& [c, n] : kCollections)
        if (name == n) return c;
    return std::nullopt;
}

void to_json(engine::OrderedJson& j, const UserInfo& u) { j = u.ToJson(); }
void from_json(const engine::Json& j, UserInfo& u) { u = UserInfo::FromJson(j); }

UserInfo UserInfo::ReadUserInfo() {
    const std::string text = engine::Settings::GetString(kStoreKey, "");
    // The empty default makes a missing key and an empty text look alike; both give a new record
    // without a backup.
    if (text.empty()) return UserInfo{};
    try {
        UserInfo u = FromJson(engine::ParseJsonOrThrow(text));
        // The device's own record always has every collection: one missing from the text is empty.
        u.present_.set();
        return u;
    } catch (const std::exception& e) {
        // The tick count in the key keeps backups made at different moments apart. The unreadable
        // text also stays under kStoreKey until the next SaveUserInfo replaces it.
        const std::string backupKey = kBackupKeyPrefix + std::to_string(DateTime::Now().Ticks());
        engine::Settings::SetString(backupKey, text);
        spdlog::error("[economy] stored player record unreadable ({}); starting a new record, the old text is kept "
                      "under \"{}\"",
                      e.what(), backupKey);
        return UserInfo{};
    }
}

// Writes this object, whichever it is, not necessarily the single record. The write comes before
// the handler, so the store is already up to date when the upload starts.
void UserInfo::SaveUserInfo(bool sendServer) const {
    engine::Settings::SetString(kStoreKey, ToJson().dump());
    if (sendServer) {
        if (const auto& handler = uploadHandler()) handler();
    }
}

// The listed scalars are taken over without comparison, while a collection is replaced only when
// it is present in `user` and differs. inviteId and uid are not in the list, so the local values
// survive. A field added to the record must be added here and in Copy to take part in the merge.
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
        // Has is asked first: an absent collection is empty in `user`, and without the test it
        // would wipe the local one.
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

        // Saved without upload, since these values have just come from the server.
        local.SaveUserInfo(false);
    } catch (const std::exception& e) {
        // The error ends here and the caller isn't told.
        spdlog::error("用户数据同步错误: {}", e.what());
    }
}

// Starts from a new record, so a field not listed below has its new-record value in the copy, not
// the source's.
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
