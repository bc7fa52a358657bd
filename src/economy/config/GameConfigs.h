// The two tuning records that arrive with the login answer: game tuning (GameDataConfig, the
// answer's "gameDataConfig") and advert tuning (GameADConfig, "gameConfig"). Each is replaced whole;
// the built-in defaults below apply until then. Members absent from an answer keep these defaults.
//
// Probabilities are percentages compared with a uniform integer 0..99; times are seconds; money is
// in units of 1/moneyP yuan.
#pragma once

#include "engine/util/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace economy {

struct GameDataConfig {
    std::int32_t moneyP = 10000;  // units per yuan
    std::int32_t waterCutTime = 600;
    std::int32_t seedGrowTime = 600;
    std::int32_t orderCDTime = 300;
    std::int32_t totalOrderDay = 10;
    std::int32_t totalWaterDayNum = 20;
    std::int32_t totalWormDayNum = 20;
    std::int32_t totalTreeRedPackgeDayNum = 10;
    std::int32_t treeCdTime = 5;
    std::int32_t signDayCompleteWaterOrWormLeastNum = 6;
    std::int32_t spinTotalNum = 20;
    std::int32_t rewardGoldNumOnPassLevel = 30;
    std::int32_t rewardGoldNumOnCommitOrder = 50;
    std::int32_t showRedpackageInteralTime_Level = 15;
    std::int32_t rewardRedpack_Video_Box_Min = 300;
    std::int32_t rewardRedpack_Video_Box_Max = 400;  // exclusive
    float delayShowCloseBtn = 3.0f;
    std::int32_t newUserRewardRedpack = 3000;
    std::int32_t gardeGuidLevel = 5;
    std::int32_t spinTotalGoldDay = 10000;  // carried only
    std::int32_t spinTotalRedpack = 10000;  // carried only
    float totalMoneyOneUser = 1.0f;         // carried only
    std::vector<std::int32_t> moneyNums{1500, 1000, 500, 150, 100, 100};  // carried only
    std::vector<std::int32_t> moneyPo{2, 2, 15, 20, 33, 28};              // carried only
    std::int32_t spinNumFree = 3;
    bool hasStep = true;
    bool isGuidTarget = true;
    bool has200 = true;
    std::int32_t isChangeRedpackWithdrawal = 1;  // non-zero: daily red-packet mode; 0: classic
    std::string ga_GameKey;
    std::string ga_SecretKey;  // only ever from the server; never logged

    bool dailyRedpackMode() const { return isChangeRedpackWithdrawal != 0; }

    engine::OrderedJson ToJson() const;
    // Throws RecordError on a member of the wrong kind.
    static GameDataConfig FromJson(const engine::Json& j);
};

struct GameADConfig {
    std::int32_t no_fullScreen_lvl = 10;
    std::int32_t p_fullScreen_redpack_close = 30;  // carried only
    std::int32_t p_fullScreen_tree_click = 10;
    float t_fullScreen_tree_click_interal = 15.0f;  // carried only
    std::int32_t p_inter_view_show = 30;
    float t_inter_view_delay = 1.0f;
    std::int32_t p_inter_garder_lvl_show = 30;
    float t_inter_garder_lvl_delay = 1.5f;
    float t_inter_cd_interal = 5.0f;
    float t_splash_gameback = 15.0f;
    std::int32_t openSplash = 1;
    std::int32_t openDebugPage = 0;
    std::int32_t lvl_fullScreen = 8;
    std::int32_t lvl_interal_fullScreen = 2;

    engine::OrderedJson ToJson() const;
    static GameADConfig FromJson(const engine::Json& j);
};

void to_json(engine::OrderedJson& j, const GameDataConfig& c);
void from_json(const engine::Json& j, GameDataConfig& c);
void to_json(engine::OrderedJson& j, const GameADConfig& c);
void from_json(const engine::Json& j, GameADConfig& c);

} // namespace economy
