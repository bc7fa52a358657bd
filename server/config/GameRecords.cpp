#include "config/GameRecords.h"

#include <cstdio>
#include <stdexcept>

namespace popgrove::server {
namespace {

template <typename T>
void read(const ojson& j, const char* key, T& out, const char* what) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception&) {
        throw std::runtime_error(std::string(what) + "." + key + " has the wrong type");
    }
}

bool sameKind(const ojson& a, const ojson& b) {
    if (a.is_number_float()) return b.is_number();
    if (a.is_number_integer()) return b.is_number_integer();
    return a.type() == b.type();
}

}  // namespace

ojson toJson(const GoldConfig& c) {
    return ojson{{"id", c.id}, {"price", c.price}, {"times", c.times}, {"goldLimit", c.goldLimit},
                 {"orderLimit", c.orderLimit}};
}

ojson toJson(const RedPackageConfig& c) {
    return ojson{{"id", c.id},           {"price", c.price},       {"times", c.times},
                 {"redpackLimit", c.redpackLimit}, {"lvlLimit", c.lvlLimit}, {"loginDay", c.loginDay},
                 {"firendLimit", c.firendLimit},   {"videoNum", c.videoNum}, {"videoNumList", c.videoNumList}};
}

ojson toJson(const FalseConfig& c) { return ojson{{"id", c.id}, {"price", c.price}}; }

GoldConfig goldFromJson(const ojson& j) {
    if (!j.is_object()) throw std::runtime_error("gold tier is not an object");
    GoldConfig c;
    read(j, "id", c.id, "gold");
    read(j, "price", c.price, "gold");
    read(j, "times", c.times, "gold");
    read(j, "goldLimit", c.goldLimit, "gold");
    read(j, "orderLimit", c.orderLimit, "gold");
    if (c.price < 0 || c.times < 0 || c.goldLimit < 0 || c.orderLimit < 0)
        throw std::runtime_error("gold tier " + std::to_string(c.id) + " has a negative value");
    return c;
}

RedPackageConfig redFromJson(const ojson& j) {
    if (!j.is_object()) throw std::runtime_error("red-packet tier is not an object");
    RedPackageConfig c;
    read(j, "id", c.id, "red");
    read(j, "price", c.price, "red");
    read(j, "times", c.times, "red");
    read(j, "redpackLimit", c.redpackLimit, "red");
    read(j, "lvlLimit", c.lvlLimit, "red");
    read(j, "loginDay", c.loginDay, "red");
    read(j, "firendLimit", c.firendLimit, "red");
    read(j, "videoNum", c.videoNum, "red");
    read(j, "videoNumList", c.videoNumList, "red");
    if (c.price < 0 || c.times < 0 || c.redpackLimit < 0)
        throw std::runtime_error("red-packet tier " + std::to_string(c.id) + " has a negative value");
    return c;
}

FalseConfig falseFromJson(const ojson& j) {
    if (!j.is_object()) throw std::runtime_error("pseudo-money step is not an object");
    FalseConfig c;
    read(j, "id", c.id, "falseConfig");
    read(j, "price", c.price, "falseConfig");
    return c;
}

ojson tierArray(const std::vector<GoldConfig>& tiers) {
    ojson list = ojson::array();
    for (const auto& t : tiers) list.push_back(toJson(t));
    return ojson{{"list", list}};
}

ojson tierArray(const std::vector<RedPackageConfig>& tiers) {
    ojson list = ojson::array();
    for (const auto& t : tiers) list.push_back(toJson(t));
    return ojson{{"list", list}};
}

ojson defaultGameDataConfig() {
    ojson j;
    j["moneyP"] = 10000;
    j["waterCutTime"] = 600;
    j["seedGrowTime"] = 600;
    j["orderCDTime"] = 300;
    j["totalOrderDay"] = 10;
    j["totalWaterDayNum"] = 20;
    j["totalWormDayNum"] = 20;
    j["totalTreeRedPackgeDayNum"] = 10;
    j["treeCdTime"] = 5;
    j["signDayCompleteWaterOrWormLeastNum"] = 6;
    j["spinTotalNum"] = 20;
    j["rewardGoldNumOnPassLevel"] = 30;
    j["rewardGoldNumOnCommitOrder"] = 50;
    j["showRedpackageInteralTime_Level"] = 15;
    j["rewardRedpack_Video_Box_Min"] = 300;
    j["rewardRedpack_Video_Box_Max"] = 400;
    j["delayShowCloseBtn"] = 3.0;
    j["newUserRewardRedpack"] = 3000;
    j["gardeGuidLevel"] = 5;
    j["spinTotalGoldDay"] = 10000;
    j["spinTotalRedpack"] = 10000;
    j["totalMoneyOneUser"] = 1.0;
    j["moneyNums"] = {1500, 1000, 500, 150, 100, 100};
    j["moneyPo"] = {2, 2, 15, 20, 33, 28};
    j["spinNumFree"] = 3;
    j["hasStep"] = true;
    j["isGuidTarget"] = true;
    j["has200"] = false;
    j["isChangeRedpackWithdrawal"] = 1;
    j["ga_GameKey"] = "";
    j["ga_SecretKey"] = "";
    return j;
}

ojson defaultGameADConfig() {
    ojson j;
    j["no_fullScreen_lvl"] = 10;
    j["p_fullScreen_redpack_close"] = 30;
    j["p_fullScreen_tree_click"] = 10;
    j["t_fullScreen_tree_click_interal"] = 15.0;
    j["p_inter_view_show"] = 30;
    j["t_inter_view_delay"] = 1.0;
    j["p_inter_garder_lvl_show"] = 30;
    j["t_inter_garder_lvl_delay"] = 1.5;
    j["t_inter_cd_interal"] = 5.0;
    j["t_splash_gameback"] = 15.0;
    j["openSplash"] = 1;
    j["openDebugPage"] = 0;
    j["lvl_fullScreen"] = 8;
    j["lvl_interal_fullScreen"] = 2;
    return j;
}

void overrideRecord(ojson& record, const ojson& patch, const std::string& what) {
    if (!patch.is_object()) throw std::runtime_error(what + " is not an object");
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        auto cur = record.find(it.key());
        if (cur == record.end()) throw std::runtime_error(what + ": unknown member " + it.key());
        if (!sameKind(*cur, it.value())) throw std::runtime_error(what + "." + it.key() + " has the wrong type");
        if (cur->is_number_float())
            *cur = it.value().get<double>();
        else
            *cur = it.value();
    }
}

std::string priceText(double price) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", price);
    return buf;
}

}  // namespace popgrove::server
