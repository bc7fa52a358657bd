#include "economy/config/GameConfigs.h"

#include "economy/record/JsonRead.h"

namespace economy {

engine::OrderedJson GameDataConfig::ToJson() const {
    engine::OrderedJson j = engine::OrderedJson::object();
    j["moneyP"] = moneyP;
    j["waterCutTime"] = waterCutTime;
    j["seedGrowTime"] = seedGrowTime;
    j["orderCDTime"] = orderCDTime;
    j["totalOrderDay"] = totalOrderDay;
    j["totalWaterDayNum"] = totalWaterDayNum;
    j["totalWormDayNum"] = totalWormDayNum;
    j["totalTreeRedPackgeDayNum"] = totalTreeRedPackgeDayNum;
    j["treeCdTime"] = treeCdTime;
    j["signDayCompleteWaterOrWormLeastNum"] = signDayCompleteWaterOrWormLeastNum;
    j["spinTotalNum"] = spinTotalNum;
    j["rewardGoldNumOnPassLevel"] = rewardGoldNumOnPassLevel;
    j["rewardGoldNumOnCommitOrder"] = rewardGoldNumOnCommitOrder;
    j["showRedpackageInteralTime_Level"] = showRedpackageInteralTime_Level;
    j["rewardRedpack_Video_Box_Min"] = rewardRedpack_Video_Box_Min;
    j["rewardRedpack_Video_Box_Max"] = rewardRedpack_Video_Box_Max;
    j["delayShowCloseBtn"] = jsonread::FloatForJson(delayShowCloseBtn);
    j["newUserRewardRedpack"] = newUserRewardRedpack;
    j["gardeGuidLevel"] = gardeGuidLevel;
    j["spinTotalGoldDay"] = spinTotalGoldDay;
    j["spinTotalRedpack"] = spinTotalRedpack;
    j["totalMoneyOneUser"] = jsonread::FloatForJson(totalMoneyOneUser);
    j["moneyNums"] = moneyNums;
    j["moneyPo"] = moneyPo;
    j["spinNumFree"] = spinNumFree;
    j["hasStep"] = hasStep;
    j["isGuidTarget"] = isGuidTarget;
    j["has200"] = has200;
    j["isChangeRedpackWithdrawal"] = isChangeRedpackWithdrawal;
    j["ga_GameKey"] = ga_GameKey;
    j["ga_SecretKey"] = ga_SecretKey;
    return j;
}

GameDataConfig GameDataConfig::FromJson(const engine::Json& j) {
    using jsonread::Read;
    if (!j.is_object()) throw RecordError("GameDataConfig is not a JSON object");
    GameDataConfig c;
    Read(j, "moneyP", c.moneyP);
    Read(j, "waterCutTime", c.waterCutTime);
    Read(j, "seedGrowTime", c.seedGrowTime);
    Read(j, "orderCDTime", c.orderCDTime);
    Read(j, "totalOrderDay", c.totalOrderDay);
    Read(j, "totalWaterDayNum", c.totalWaterDayNum);
    Read(j, "totalWormDayNum", c.totalWormDayNum);
    Read(j, "totalTreeRedPackgeDayNum", c.totalTreeRedPackgeDayNum);
    Read(j, "treeCdTime", c.treeCdTime);
    Read(j, "signDayCompleteWaterOrWormLeastNum", c.signDayCompleteWaterOrWormLeastNum);
    Read(j, "spinTotalNum", c.spinTotalNum);
    Read(j, "rewardGoldNumOnPassLevel", c.rewardGoldNumOnPassLevel);
    Read(j, "rewardGoldNumOnCommitOrder", c.rewardGoldNumOnCommitOrder);
    Read(j, "showRedpackageInteralTime_Level", c.showRedpackageInteralTime_Level);
    Read(j, "rewardRedpack_Video_Box_Min", c.rewardRedpack_Video_Box_Min);
    Read(j, "rewardRedpack_Video_Box_Max", c.rewardRedpack_Video_Box_Max);
    Read(j, "delayShowCloseBtn", c.delayShowCloseBtn);
    Read(j, "newUserRewardRedpack", c.newUserRewardRedpack);
    Read(j, "gardeGuidLevel", c.gardeGuidLevel);
    Read(j, "spinTotalGoldDay", c.spinTotalGoldDay);
    Read(j, "spinTotalRedpack", c.spinTotalRedpack);
    Read(j, "totalMoneyOneUser", c.totalMoneyOneUser);
    Read(j, "moneyNums", c.moneyNums);
    Read(j, "moneyPo", c.moneyPo);
    Read(j, "spinNumFree", c.spinNumFree);
    Read(j, "hasStep", c.hasStep);
    Read(j, "isGuidTarget", c.isGuidTarget);
    Read(j, "has200", c.has200);
    Read(j, "isChangeRedpackWithdrawal", c.isChangeRedpackWithdrawal);
    Read(j, "ga_GameKey", c.ga_GameKey);
    Read(j, "ga_SecretKey", c.ga_SecretKey);
    return c;
}

void to_json(engine::OrderedJson& j, const GameDataConfig& c) { j = c.ToJson(); }
void from_json(const engine::Json& j, GameDataConfig& c) { c = GameDataConfig::FromJson(j); }

engine::OrderedJson GameADConfig::ToJson() const {
    engine::OrderedJson j = engine::OrderedJson::object();
    j["no_fullScreen_lvl"] = no_fullScreen_lvl;
    j["p_fullScreen_redpack_close"] = p_fullScreen_redpack_close;
    j["p_fullScreen_tree_click"] = p_fullScreen_tree_click;
    j["t_fullScreen_tree_click_interal"] = jsonread::FloatForJson(t_fullScreen_tree_click_interal);
    j["p_inter_view_show"] = p_inter_view_show;
    j["t_inter_view_delay"] = jsonread::FloatForJson(t_inter_view_delay);
    j["p_inter_garder_lvl_show"] = p_inter_garder_lvl_show;
    j["t_inter_garder_lvl_delay"] = jsonread::FloatForJson(t_inter_garder_lvl_delay);
    j["t_inter_cd_interal"] = jsonread::FloatForJson(t_inter_cd_interal);
    j["t_splash_gameback"] = jsonread::FloatForJson(t_splash_gameback);
    j["openSplash"] = openSplash;
    j["openDebugPage"] = openDebugPage;
    j["lvl_fullScreen"] = lvl_fullScreen;
    j["lvl_interal_fullScreen"] = lvl_interal_fullScreen;
    return j;
}

GameADConfig GameADConfig::FromJson(const engine::Json& j) {
    using jsonread::Read;
    if (!j.is_object()) throw RecordError("GameADConfig is not a JSON object");
    GameADConfig c;
    Read(j, "no_fullScreen_lvl", c.no_fullScreen_lvl);
    Read(j, "p_fullScreen_redpack_close", c.p_fullScreen_redpack_close);
    Read(j, "p_fullScreen_tree_click", c.p_fullScreen_tree_click);
    Read(j, "t_fullScreen_tree_click_interal", c.t_fullScreen_tree_click_interal);
    Read(j, "p_inter_view_show", c.p_inter_view_show);
    Read(j, "t_inter_view_delay", c.t_inter_view_delay);
    Read(j, "p_inter_garder_lvl_show", c.p_inter_garder_lvl_show);
    Read(j, "t_inter_garder_lvl_delay", c.t_inter_garder_lvl_delay);
    Read(j, "t_inter_cd_interal", c.t_inter_cd_interal);
    Read(j, "t_splash_gameback", c.t_splash_gameback);
    Read(j, "openSplash", c.openSplash);
    Read(j, "openDebugPage", c.openDebugPage);
    Read(j, "lvl_fullScreen", c.lvl_fullScreen);
    Read(j, "lvl_interal_fullScreen", c.lvl_interal_fullScreen);
    return c;
}

void to_json(engine::OrderedJson& j, const GameADConfig& c) { j = c.ToJson(); }
void from_json(const engine::Json& j, GameADConfig& c) { c = GameADConfig::FromJson(j); }

} // namespace economy
