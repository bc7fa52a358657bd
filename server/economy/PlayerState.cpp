#include "economy/PlayerState.h"

#include <spdlog/spdlog.h>

namespace popgrove::server {
namespace {

template <typename T>
void get(const ojson& j, const char* k, T& out) {
    auto it = j.find(k);
    if (it != j.end() && !it->is_null()) out = it->get<T>();
}

ojson emptyDic() { return ojson{{"mkeys", ojson::array()}, {"mvalues", ojson::array()}}; }

}  // namespace

void Counters::rollTo(int64_t today) {
    if (day == today) return;
    day = today;
    spinNum = 0;
    spinGoldDay = 0;
    spinRedDay = 0;
    treeDayNum = 0;
    orderSaleDayNum = 0;
    videoRedpackDayNum = 0;
}

void Counters::countVideo(int64_t today) {
    if (videoDay != today) {
        if (videoDay != kNever) videoPrevNum = videoDayNum;
        videoDay = today;
        videoDayNum = 0;
    }
    ++videoDayNum;
}

int32_t Counters::videosBefore(int64_t today) const {
    if (videoDay == kNever) return 0;
    return videoDay == today ? videoPrevNum : videoDayNum;
}

Counters parseCounters(const std::string& text) {
    Counters c;
    ojson j = ojson::parse(text);  // the server's own text: a failure is a storage fault and throws
    get(j, "day", c.day);
    get(j, "spinNum", c.spinNum);
    get(j, "spinGoldDay", c.spinGoldDay);
    get(j, "spinRedDay", c.spinRedDay);
    get(j, "treeDayNum", c.treeDayNum);
    get(j, "orderSaleDayNum", c.orderSaleDayNum);
    get(j, "videoRedpackDayNum", c.videoRedpackDayNum);
    get(j, "boxPaidDay", c.boxPaidDay);
    get(j, "treeStreak", c.treeStreak);
    get(j, "treeRestUntilMs", c.treeRestUntilMs);
    get(j, "treeLastMs", c.treeLastMs);
    get(j, "orderCompletedTotal", c.orderCompletedTotal);
    get(j, "orderLastMs", c.orderLastMs);
    get(j, "inviteFriendNum", c.inviteFriendNum);
    get(j, "totalVideoNum", c.totalVideoNum);
    get(j, "enterGameTimes", c.enterGameTimes);
    get(j, "levelLastMs", c.levelLastMs);
    get(j, "videoDay", c.videoDay);
    get(j, "videoDayNum", c.videoDayNum);
    get(j, "videoPrevNum", c.videoPrevNum);
    get(j, "signList", c.signList);
    get(j, "signStreakDay", c.signStreakDay);
    get(j, "loginStreakDay", c.loginStreakDay);
    return c;
}

std::string dumpCounters(const Counters& c) {
    ojson j{{"day", c.day},
            {"spinNum", c.spinNum},
            {"spinGoldDay", c.spinGoldDay},
            {"spinRedDay", c.spinRedDay},
            {"treeDayNum", c.treeDayNum},
            {"orderSaleDayNum", c.orderSaleDayNum},
            {"videoRedpackDayNum", c.videoRedpackDayNum},
            {"boxPaidDay", c.boxPaidDay},
            {"treeStreak", c.treeStreak},
            {"treeRestUntilMs", c.treeRestUntilMs},
            {"treeLastMs", c.treeLastMs},
            {"orderCompletedTotal", c.orderCompletedTotal},
            {"orderLastMs", c.orderLastMs},
            {"inviteFriendNum", c.inviteFriendNum},
            {"totalVideoNum", c.totalVideoNum},
            {"enterGameTimes", c.enterGameTimes},
            {"levelLastMs", c.levelLastMs},
            {"videoDay", c.videoDay},
            {"videoDayNum", c.videoDayNum},
            {"videoPrevNum", c.videoPrevNum},
            {"signList", c.signList},
            {"signStreakDay", c.signStreakDay},
            {"loginStreakDay", c.loginStreakDay}};
    return j.dump();
}

ojson defaultClientData() {
    ojson j;
    j["orderTotalCount"] = 0;
    j["lastCompleteOrderTime"] = 0;
    j["seedCodeNumDic"] = emptyDic();
    j["curGardenOrderDic"] = emptyDic();
    j["nextGardenOrderDic"] = emptyDic();
    j["mGroundDic"] = emptyDic();
    j["firstEnterGameDayTime"] = 0;
    j["orderDayNum"] = 0;
    j["wormDayNum"] = 0;
    j["waterDayNum"] = 0;
    j["freeWater"] = 0;
    j["orderRewardDayDic"] = emptyDic();
    j["clickTreeTimes"] = 0;
    j["boxRedPackageNum_cur"] = 0;
    j["boxRedPackageNum_before"] = 0;
    j["completeSignContinuityDay"] = 0;
    j["completeWaterOrWormNumDay"] = 0;
    j["toolsNumDic"] = emptyDic();
    j["lastLvlShowSamllRedpackge"] = 0;
    j["loginGameContinueDay"] = 0;
    j["getFalseMoneyTimes"] = 0;
    j["falseMoneyNum"] = 0.0;
    return j;
}

ojson parseClientData(const std::string& text) {
    ojson out = defaultClientData();
    try {
        ojson j = ojson::parse(text);
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it)
                if (out.contains(it.key())) out[it.key()] = it.value();
    } catch (const std::exception& e) {
        spdlog::error("[economy] damaged client data, using defaults: {}", e.what());
    }
    return out;
}

ojson buildUserInfo(const PlayerRow& p, const Counters& c, const ojson& cl) {
    ojson u;
    u["inviteId"] = p.inviteId;
    u["uid"] = p.uid;
    u["curLevelID"] = p.curLevelID;
    u["orderTotalCountForCompleted"] = c.orderCompletedTotal;
    u["orderTotalCount"] = cl["orderTotalCount"];
    u["lastCompleteOrderTime"] = cl["lastCompleteOrderTime"];
    u["seedCodeNumDic"] = cl["seedCodeNumDic"];
    u["curGardenOrderDic"] = cl["curGardenOrderDic"];
    u["nextGardenOrderDic"] = cl["nextGardenOrderDic"];
    u["mGroundDic"] = cl["mGroundDic"];
    u["firstEnterGameDayTime"] = cl["firstEnterGameDayTime"];
    u["orderDayNum"] = cl["orderDayNum"];
    u["wormDayNum"] = cl["wormDayNum"];
    u["waterDayNum"] = cl["waterDayNum"];
    u["freeWater"] = cl["freeWater"];
    u["orderRewardDayDic"] = cl["orderRewardDayDic"];
    u["clickTreeTimes"] = cl["clickTreeTimes"];
    u["treeCDTime"] = 0;
    u["treeRedPackgeDayNum"] = c.treeDayNum;
    u["goldNum"] = p.gold;
    u["redPackageNum"] = p.redpack;
    u["boxRedPackageNum_cur"] = cl["boxRedPackageNum_cur"];
    u["boxRedPackageNum_before"] = cl["boxRedPackageNum_before"];
    u["completeSignContinuityDay"] = cl["completeSignContinuityDay"];
    u["completeWaterOrWormNumDay"] = cl["completeWaterOrWormNumDay"];
    u["spinNum"] = c.spinNum;
    u["toolsNumDic"] = cl["toolsNumDic"];
    u["enterGameTimes"] = c.enterGameTimes;
    u["lastLvlShowSamllRedpackge"] = cl["lastLvlShowSamllRedpackge"];
    u["signDayRewardList"] = c.signList;
    u["inviteFirendNum"] = c.inviteFriendNum;
    u["loginGameContinueDay"] = cl["loginGameContinueDay"];
    u["getFalseMoneyTimes"] = cl["getFalseMoneyTimes"];
    u["falseMoneyNum"] = cl["falseMoneyNum"];
    u["totalVideoNum"] = c.totalVideoNum;
    return u;
}

}  // namespace popgrove::server
