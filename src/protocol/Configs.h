// The configuration records of the wire: the two tuning records of the login answer (GameDataConfig
// as "gameDataConfig", GameADConfig as "gameConfig"), the withdrawal tiers ({"list":[...]}, offered
// in list order) and the pseudo-money ladder. Defaults are the built-in values both sides use until
// a record arrives. Probabilities are percentages, times seconds, money units of 1/moneyP yuan.
#pragma once

#include "protocol/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace protocol {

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
    std::int32_t spinTotalGoldDay = 10000;  // carried only by the client
    std::int32_t spinTotalRedpack = 10000;  // carried only by the client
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

    OrderedJson ToJson() const;
    // Throws WireError on a member of the wrong type; absent members keep the defaults.
    static GameDataConfig FromJson(const Json& j);
    static GameDataConfig FromJson(const OrderedJson& j);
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

    OrderedJson ToJson() const;
    static GameADConfig FromJson(const Json& j);
    static GameADConfig FromJson(const OrderedJson& j);
};

// Tier values are never negative: a list with one is refused whole.
struct GoldConfig {
    std::int32_t id = 0;
    float price = 0;              // yuan
    std::int32_t times = 0;       // uses in total
    std::int32_t goldLimit = 0;   // gold held must be strictly more
    std::int32_t orderLimit = 0;  // orders sold needed; 0 = none
};

struct RedPackageConfig {
    std::int32_t id = 0;
    float price = 0;
    std::int32_t times = 0;         // per calendar day (daily mode) or in total (classic mode)
    std::int32_t redpackLimit = 0;  // coupons held must be at least this
    std::int32_t lvlLimit = 0;      // holds when curLevelID > lvlLimit
    std::int32_t loginDay = 0;      // classic mode
    std::int32_t firendLimit = 0;   // classic mode; spelling kept
    std::int32_t videoNum = 0;      // daily mode, when videoNumList has no entry for the use
    std::vector<std::int32_t> videoNumList;  // daily mode: videos for the 1st, 2nd, ... use of the day
};

struct FalseConfig {
    std::int32_t id = 0;
    float price = 0;  // yuan granted by that grant
};

struct GoldConfigDataArray {
    std::vector<GoldConfig> list;
};
struct RedPackageConfigDataArray {
    std::vector<RedPackageConfig> list;
};

template <>
struct Schema<GameDataConfig> {
    using R = GameDataConfig;
    static constexpr const char* name = "GameDataConfig";
    static constexpr auto fields = std::tuple{
        Field{"moneyP", &R::moneyP},
        Field{"waterCutTime", &R::waterCutTime},
        Field{"seedGrowTime", &R::seedGrowTime},
        Field{"orderCDTime", &R::orderCDTime},
        Field{"totalOrderDay", &R::totalOrderDay},
        Field{"totalWaterDayNum", &R::totalWaterDayNum},
        Field{"totalWormDayNum", &R::totalWormDayNum},
        Field{"totalTreeRedPackgeDayNum", &R::totalTreeRedPackgeDayNum},
        Field{"treeCdTime", &R::treeCdTime},
        Field{"signDayCompleteWaterOrWormLeastNum", &R::signDayCompleteWaterOrWormLeastNum},
        Field{"spinTotalNum", &R::spinTotalNum},
        Field{"rewardGoldNumOnPassLevel", &R::rewardGoldNumOnPassLevel},
        Field{"rewardGoldNumOnCommitOrder", &R::rewardGoldNumOnCommitOrder},
        Field{"showRedpackageInteralTime_Level", &R::showRedpackageInteralTime_Level},
        Field{"rewardRedpack_Video_Box_Min", &R::rewardRedpack_Video_Box_Min},
        Field{"rewardRedpack_Video_Box_Max", &R::rewardRedpack_Video_Box_Max},
        Field{"delayShowCloseBtn", &R::delayShowCloseBtn},
        Field{"newUserRewardRedpack", &R::newUserRewardRedpack},
        Field{"gardeGuidLevel", &R::gardeGuidLevel},
        Field{"spinTotalGoldDay", &R::spinTotalGoldDay},
        Field{"spinTotalRedpack", &R::spinTotalRedpack},
        Field{"totalMoneyOneUser", &R::totalMoneyOneUser},
        Field{"moneyNums", &R::moneyNums},
        Field{"moneyPo", &R::moneyPo},
        Field{"spinNumFree", &R::spinNumFree},
        Field{"hasStep", &R::hasStep},
        Field{"isGuidTarget", &R::isGuidTarget},
        Field{"has200", &R::has200},
        Field{"isChangeRedpackWithdrawal", &R::isChangeRedpackWithdrawal},
        Field{"ga_GameKey", &R::ga_GameKey},
        Field{"ga_SecretKey", &R::ga_SecretKey},
    };
};

template <>
struct Schema<GameADConfig> {
    using R = GameADConfig;
    static constexpr const char* name = "GameADConfig";
    static constexpr auto fields = std::tuple{
        Field{"no_fullScreen_lvl", &R::no_fullScreen_lvl},
        Field{"p_fullScreen_redpack_close", &R::p_fullScreen_redpack_close},
        Field{"p_fullScreen_tree_click", &R::p_fullScreen_tree_click},
        Field{"t_fullScreen_tree_click_interal", &R::t_fullScreen_tree_click_interal},
        Field{"p_inter_view_show", &R::p_inter_view_show},
        Field{"t_inter_view_delay", &R::t_inter_view_delay},
        Field{"p_inter_garder_lvl_show", &R::p_inter_garder_lvl_show},
        Field{"t_inter_garder_lvl_delay", &R::t_inter_garder_lvl_delay},
        Field{"t_inter_cd_interal", &R::t_inter_cd_interal},
        Field{"t_splash_gameback", &R::t_splash_gameback},
        Field{"openSplash", &R::openSplash},
        Field{"openDebugPage", &R::openDebugPage},
        Field{"lvl_fullScreen", &R::lvl_fullScreen},
        Field{"lvl_interal_fullScreen", &R::lvl_interal_fullScreen},
    };
};

template <>
struct Schema<GoldConfig> {
    using R = GoldConfig;
    static constexpr const char* name = "GoldConfig";
    static constexpr auto fields = std::tuple{
        Field{"id", &R::id},
        Field{"price", &R::price},
        Field{"times", &R::times},
        Field{"goldLimit", &R::goldLimit},
        Field{"orderLimit", &R::orderLimit},
    };
    static void Check(const R& c);
};

template <>
struct Schema<RedPackageConfig> {
    using R = RedPackageConfig;
    static constexpr const char* name = "RedPackageConfig";
    static constexpr auto fields = std::tuple{
        Field{"id", &R::id},
        Field{"price", &R::price},
        Field{"times", &R::times},
        Field{"redpackLimit", &R::redpackLimit},
        Field{"lvlLimit", &R::lvlLimit},
        Field{"loginDay", &R::loginDay},
        Field{"firendLimit", &R::firendLimit},
        Field{"videoNum", &R::videoNum},
        Field{"videoNumList", &R::videoNumList},
    };
    static void Check(const R& c);
};

template <>
struct Schema<FalseConfig> {
    using R = FalseConfig;
    static constexpr const char* name = "FalseConfig";
    static constexpr auto fields = std::tuple{Field{"id", &R::id}, Field{"price", &R::price}};
    static void Check(const R& c);
};

template <>
struct Schema<GoldConfigDataArray> {
    static constexpr const char* name = "GoldConfigDataArray";
    static constexpr auto fields = std::tuple{Field{"list", &GoldConfigDataArray::list}};
};

template <>
struct Schema<RedPackageConfigDataArray> {
    static constexpr const char* name = "RedPackageConfigDataArray";
    static constexpr auto fields = std::tuple{Field{"list", &RedPackageConfigDataArray::list}};
};

// The packaged default tier lists (assets/Config/gold_config.json and redpack_config.json, compiled
// in): the client's fallback when the money configuration cannot be fetched and the server's
// default tiers. The texts are checked by the library's tests.
const char* PackagedGoldConfigText();
const char* PackagedRedpackConfigText();
GoldConfigDataArray PackagedGoldTiers();
RedPackageConfigDataArray PackagedRedpackTiers();

} // namespace protocol
