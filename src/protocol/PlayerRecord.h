// The player record (UserInfo's wire and stored form) and the records nested in it. One table
// gives each member's name, order, new-record value and who keeps it:
//   kServerKept - set from the server's answers and login copy; the server's value wins;
//   kUploaded   - sent by the client's save message when it differs from the server copy
//                 (collections as the text of their JSON, under the name followed by "s").
// Client-kept uploaded members are what the server stores from a save; the rest it computes.
#pragma once

#include "protocol/Fields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

enum : unsigned {
    kServerKept = 1u << 8,
    kUploaded = 1u << 9,
};

struct GroundInfo {
    bool isUnlcok = false;          // spelling kept
    std::int32_t plantSeed = 0;     // seed code growing here; 0 = empty
    std::int64_t plantTime = 0;     // ticks
    bool isRandWorm = false;        // the worm roll for this growth was made
    std::int64_t wormShowTime = 0;  // ticks; 0 = no worm
    std::int64_t wormMissTime = 0;  // ticks; 0 = not removed yet
    bool isComplete = false;        // fruit ripe
    std::int32_t waterCutTime = 0;  // seconds of growth credited by watering

    // Every field back to zero/false except isUnlcok.
    void Reset() { *this = GroundInfo{.isUnlcok = isUnlcok}; }
    bool IsSame(const GroundInfo& o) const {
        return isUnlcok == o.isUnlcok && plantSeed == o.plantSeed && plantTime == o.plantTime &&
               isRandWorm == o.isRandWorm && wormShowTime == o.wormShowTime && wormMissTime == o.wormMissTime &&
               isComplete == o.isComplete && waterCutTime == o.waterCutTime;
    }
};

struct GroundOrder {
    std::int32_t targetNum = 0;
    std::int32_t completeNum = 0;
    // Only the delivered count is compared: the target of a line never changes once it exists.
    bool IsSame(const GroundOrder& other) const { return completeNum == other.completeNum; }
};

struct PlayerRecord {
    std::string inviteId;
    std::string uid;
    std::int32_t curLevelID = 1;
    std::int32_t orderTotalCountForCompleted = 0;
    std::int32_t orderTotalCount = 0;
    std::int64_t lastCompleteOrderTime = 0;  // ticks
    Dictionary_Ser<int, int> seedCodeNumDic;
    Dictionary_Ser<int, GroundOrder> curGardenOrderDic;
    Dictionary_Ser<int, GroundOrder> nextGardenOrderDic;
    Dictionary_Ser<int, GroundInfo> mGroundDic;
    std::int64_t firstEnterGameDayTime = 0;  // ticks
    std::int32_t orderDayNum = 0;
    std::int32_t wormDayNum = 0;
    std::int32_t waterDayNum = 0;
    std::int32_t freeWater = 0;
    Dictionary_Ser<int, bool> orderRewardDayDic;
    std::int32_t clickTreeTimes = 0;
    std::int64_t treeCDTime = 0;  // ticks
    std::int32_t treeRedPackgeDayNum = 0;
    std::int32_t goldNum = 0;
    std::int32_t redPackageNum = 0;
    std::int32_t boxRedPackageNum_cur = 0;
    std::int32_t boxRedPackageNum_before = 0;
    std::int32_t completeSignContinuityDay = 0;
    std::int32_t completeWaterOrWormNumDay = 0;
    std::int32_t spinNum = 0;
    Dictionary_Ser<int, int> toolsNumDic;
    std::int32_t enterGameTimes = 0;
    std::int32_t lastLvlShowSamllRedpackge = 0;  // spelling kept
    std::vector<std::int32_t> signDayRewardList;
    std::int32_t inviteFirendNum = 0;  // spelling kept
    std::int32_t loginGameContinueDay = 0;
    std::int32_t getFalseMoneyTimes = 0;
    float falseMoneyNum = 0;  // yuan, never above 199.99
    std::int32_t totalVideoNum = 0;
};

template <>
struct Schema<GroundInfo> {
    using R = GroundInfo;
    static constexpr const char* name = "GroundInfo";
    static constexpr auto fields = std::tuple{
        Field{"isUnlcok", &R::isUnlcok},         Field{"plantSeed", &R::plantSeed},
        Field{"plantTime", &R::plantTime},       Field{"isRandWorm", &R::isRandWorm},
        Field{"wormShowTime", &R::wormShowTime}, Field{"wormMissTime", &R::wormMissTime},
        Field{"isComplete", &R::isComplete},     Field{"waterCutTime", &R::waterCutTime},
    };
};

template <>
struct Schema<GroundOrder> {
    static constexpr const char* name = "GroundOrder";
    static constexpr auto fields =
        std::tuple{Field{"targetNum", &GroundOrder::targetNum}, Field{"completeNum", &GroundOrder::completeNum}};
};

template <>
struct Schema<PlayerRecord> {
    using R = PlayerRecord;
    static constexpr const char* name = "UserInfo";
    static constexpr unsigned S = kServerKept, U = kUploaded;
    static constexpr auto fields = std::tuple{
        Field{"inviteId", &R::inviteId},
        Field{"uid", &R::uid},
        Field{"curLevelID", &R::curLevelID, S},
        Field{"orderTotalCountForCompleted", &R::orderTotalCountForCompleted, S},
        Field{"orderTotalCount", &R::orderTotalCount, U},
        Field{"lastCompleteOrderTime", &R::lastCompleteOrderTime, U},
        Field{"seedCodeNumDic", &R::seedCodeNumDic, U},
        Field{"curGardenOrderDic", &R::curGardenOrderDic, U},
        Field{"nextGardenOrderDic", &R::nextGardenOrderDic, U},
        Field{"mGroundDic", &R::mGroundDic, U},
        Field{"firstEnterGameDayTime", &R::firstEnterGameDayTime, U},
        Field{"orderDayNum", &R::orderDayNum, U},
        Field{"wormDayNum", &R::wormDayNum, U},
        Field{"waterDayNum", &R::waterDayNum, U},
        Field{"freeWater", &R::freeWater, U},
        Field{"orderRewardDayDic", &R::orderRewardDayDic, U},
        Field{"clickTreeTimes", &R::clickTreeTimes, U},
        Field{"treeCDTime", &R::treeCDTime},
        Field{"treeRedPackgeDayNum", &R::treeRedPackgeDayNum, S},
        Field{"goldNum", &R::goldNum, S},
        Field{"redPackageNum", &R::redPackageNum, S},
        Field{"boxRedPackageNum_cur", &R::boxRedPackageNum_cur, U},
        Field{"boxRedPackageNum_before", &R::boxRedPackageNum_before, U},
        Field{"completeSignContinuityDay", &R::completeSignContinuityDay, U},
        Field{"completeWaterOrWormNumDay", &R::completeWaterOrWormNumDay, U},
        Field{"spinNum", &R::spinNum, S},
        Field{"toolsNumDic", &R::toolsNumDic, U},
        Field{"enterGameTimes", &R::enterGameTimes, S | U},
        Field{"lastLvlShowSamllRedpackge", &R::lastLvlShowSamllRedpackge, U},
        Field{"signDayRewardList", &R::signDayRewardList, S},
        Field{"inviteFirendNum", &R::inviteFirendNum, S},
        Field{"loginGameContinueDay", &R::loginGameContinueDay, U},
        Field{"getFalseMoneyTimes", &R::getFalseMoneyTimes, U},
        Field{"falseMoneyNum", &R::falseMoneyNum, U},
        Field{"totalVideoNum", &R::totalVideoNum, S | U},
    };
};

struct PlayerField {
    std::string_view name;
    unsigned flags;
    bool collection;  // a Dictionary_Ser or the int list

    bool serverKept() const { return (flags & kServerKept) != 0; }
    bool uploaded() const { return (flags & kUploaded) != 0; }
    // The save message's member name: a collection travels as JSON text under its name + "s".
    std::string uploadName() const { return collection ? std::string(name) + "s" : std::string(name); }
};

// Every member of the player record, in wire order.
const std::vector<PlayerField>& PlayerFields();
const PlayerField* FindPlayerField(std::string_view name);
// Uploaded members the server keeps from a save as they are (client-kept ones).
bool ServerStoresFromSave(std::string_view name);

} // namespace protocol
