#include "economy/money/MoneyDM.h"

#include "economy/controller/GameMgr.h"
#include "economy/controller/Links.h"
#include "economy/controller/ServerAnswers.h"
#include "economy/money/MoneyFormat.h"
#include "economy/record/UserInfo.h"
#include "engine/assets/Resources.h"
#include "protocol/Credits.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace economy {

namespace {

const std::vector<MoneyWithdrawalRecord>& records() {
    static const std::vector<MoneyWithdrawalRecord> none;
    return GameMgr::Instacne ? GameMgr::Instacne->moneyRecordList : none;
}

bool dailyMode() {
    return GameMgr::Instacne ? GameMgr::Instacne->dataConfig.dailyRedpackMode() : GameDataConfig{}.dailyRedpackMode();
}

DateTime now() { return GameMgr::Instacne ? GameMgr::Instacne->NowTime() : DateTime::Now(); }

DayZone dayZone() { return GameMgr::Instacne ? GameMgr::Instacne->dayZone : DayZone{}; }

// The server's video count once a controller holds it; the record's without one.
int videoNum() { return GameMgr::Instacne ? GameMgr::Instacne->serverVideoNum : UserInfo::Instance().totalVideoNum; }

std::string gameVersion() { return GameMgr::Instacne ? GameMgr::Instacne->game_version : std::string("A"); }

std::string replaceArg(std::string format, const std::string& value) {
    if (auto pos = format.find("{0}"); pos != std::string::npos) format.replace(pos, 3, value);
    return format;
}

std::string colored(int value) { return "<color=#FEF27B>" + std::to_string(value) + "</color>"; }

std::string progressText(int current, int needed) { return std::to_string(current) + "/" + std::to_string(needed); }

double ratio(int current, int needed) {
    if (needed <= 0) return 0;
    return static_cast<double>(static_cast<float>(current) / static_cast<float>(needed));
}

template <class T>
std::optional<T> packagedList(const char* path) {
    try {
        const auto text = engine::Resources::LoadText(path);
        if (!text) {
            spdlog::error("[economy] packaged tier list \"{}\" missing", path);
            return std::nullopt;
        }
        T list;
        from_json(engine::ParseJsonOrThrow(*text), list);
        return list;
    } catch (const std::exception& e) {
        spdlog::error("[economy] packaged tier list \"{}\" unreadable: {}", path, e.what());
        return std::nullopt;
    }
}

constexpr const char* kMet = "已完成当前提现条件";

} // namespace

MoneyDM::MoneyDM() = default;
MoneyDM::~MoneyDM() = default;

void MoneyDM::RequestConfig(std::function<void(bool)> complete) {
    if (requestInFlight) {
        links::Views().ShowTips("暂未拉取到配置，请稍后再试");
        return;
    }
    if (goldData && redpackData) {
        if (complete) complete(true);
        return;
    }
    requestInFlight = true;
    links::Views().ShowNetWait();
    std::weak_ptr<char> alive = alive_;
    links::Server().RequestMoneyConfig(gameVersion(), [this, alive, complete](bool ok, const std::string& text) {
        if (alive.expired()) return;
        if (auto answer = ReadMoneyConfigAnswer(ok, text)) {
            SetMoneyConfig(std::move(answer->red), std::move(answer->gold));
        } else {
            links::Views().ShowTips("配置数据拉取失败！");
            SetMoneyConfig(std::nullopt, std::nullopt);
            spdlog::warn("积分配置未拉取成功！");
        }
        // Cleared before the callback so that it may ask again (and open its own overlay).
        requestInFlight = false;
        links::Views().HideNetWait();
        if (complete) complete(true);
    });
}

void MoneyDM::SetMoneyConfig(std::optional<RedPackageConfigDataArray> red, std::optional<GoldConfigDataArray> gold) {
    goldData = std::move(gold);
    redpackData = std::move(red);
    if (!goldData) goldData = packagedList<GoldConfigDataArray>("Config/gold_config");
    if (!redpackData) redpackData = packagedList<RedPackageConfigDataArray>("Config/redpack_config");
}

int MoneyDM::usesOfGold(const GoldConfig& conf) const {
    const auto& list = records();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const MoneyWithdrawalRecord& r) {
        return r.typeId == conf.id && r.type == protocol::kGoldTier;
    }));
}

int MoneyDM::usesOfRedpack(const RedPackageConfig& rp) const {
    const auto& list = records();
    const bool daily = dailyMode();
    const DayZone zone = dayZone();
    const std::int64_t today = zone.DayOf(now());
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const MoneyWithdrawalRecord& r) {
        if (r.typeId != rp.id || r.type != protocol::kRedpackTier) return false;
        return !daily || zone.DayOfMillis(r.createAt) == today;
    }));
}

int MoneyDM::GetLeftNumForGold(const GoldConfig& conf) const { return std::max(0, conf.times - usesOfGold(conf)); }

int MoneyDM::GetLeftNumForRedpack(const RedPackageConfig& rp) const {
    return std::max(0, rp.times - usesOfRedpack(rp));
}

const GoldConfig* MoneyDM::GetCurGoldConfig() const {
    if (!goldData || goldData->list.empty()) return nullptr;
    for (const auto& tier : goldData->list)
        if (usesOfGold(tier) < tier.times) return &tier;
    return &goldData->list.back();
}

const RedPackageConfig* MoneyDM::GetCurRedpackConfig() const {
    if (!redpackData || redpackData->list.empty()) return nullptr;
    for (const auto& tier : redpackData->list)
        if (usesOfRedpack(tier) < tier.times) return &tier;
    return &redpackData->list.back();
}

GoldProcess MoneyDM::GetCurGoldProcess(const GoldConfig& conf) const {
    const UserInfo& u = UserInfo::Instance();
    if (u.goldNum <= conf.goldLimit) return {colored(conf.goldLimit), 0, "金币数量不足，请继续玩游戏获得金币", 1};
    if (u.orderTotalCountForCompleted < conf.orderLimit)
        return {colored(conf.orderLimit), 0, "订单完成数不足，请完成更多的订单后再提现", 2};
    if (conf.orderLimit != 0) return {colored(conf.orderLimit), 1, kMet, 2};
    return {colored(conf.goldLimit), 1, kMet, 1};
}

RedpackProcess MoneyDM::GetCurRedpackProcess(const RedPackageConfig* rp) const {
    if (!rp) return {"当前不可提现", "", 0};
    const UserInfo& u = UserInfo::Instance();
    const auto coupons = [&]() -> RedpackProcess {
        return {replaceArg("需要{0}个红包券", std::to_string(rp->redpackLimit)),
                progressText(u.redPackageNum, rp->redpackLimit), ratio(u.redPackageNum, rp->redpackLimit)};
    };
    const auto levels = [&]() -> RedpackProcess {
        return {replaceArg("累计通过{0}关", std::to_string(rp->lvlLimit)), progressText(u.curLevelID - 1, rp->lvlLimit),
                ratio(u.curLevelID - 1, rp->lvlLimit)};
    };

    if (dailyMode()) {
        if (u.redPackageNum < rp->redpackLimit) return coupons();
        const RedPackageConfig* current = GetCurRedpackConfig();
        const int left = current ? GetLeftNumForRedpack(*current) : 0;
        const int i = std::max(0, rp->times - left);
        const int v = (!rp->videoNumList.empty() && i < static_cast<int>(rp->videoNumList.size()))
                          ? rp->videoNumList[static_cast<std::size_t>(i)]
                          : rp->videoNum;
        const auto& list = records();
        const auto n = std::count_if(list.begin(), list.end(), [](const MoneyWithdrawalRecord& r) { return r.type == protocol::kRedpackTier; });
        // A player who never withdrew a red-packet tier takes the first use of tier 1 without videos.
        const bool firstWithdrawal = rp->id == 1 && n == 0 && left == rp->times;
        const int videos = videoNum();
        if (videos < v && !firstWithdrawal)
            return {replaceArg("观看{0}个视频", std::to_string(v)), progressText(videos, v), ratio(videos, v)};
        if (u.curLevelID <= rp->lvlLimit) return levels();
        return {kMet, "", 1};
    }

    if (u.curLevelID <= rp->lvlLimit) return levels();
    if (u.redPackageNum < rp->redpackLimit) return coupons();
    if (u.loginGameContinueDay < rp->loginDay)
        return {replaceArg("连续登录{0}天", std::to_string(rp->loginDay)),
                progressText(u.loginGameContinueDay, rp->loginDay), ratio(u.loginGameContinueDay, rp->loginDay)};
    if (u.inviteFirendNum < rp->firendLimit)
        return {replaceArg("邀请{0}个好友", std::to_string(rp->firendLimit)),
                progressText(u.inviteFirendNum, rp->firendLimit), ratio(u.inviteFirendNum, rp->firendLimit)};
    return {kMet, "", 1};
}

bool MoneyDM::HasCanGollectGold() const {
    if (!goldData) return false;
    return std::any_of(goldData->list.begin(), goldData->list.end(), [this](const GoldConfig& t) {
        return GetCurGoldProcess(t).done >= 1 && GetLeftNumForGold(t) > 0;
    });
}

bool MoneyDM::HasCanCollectRedpack() const {
    if (!redpackData) return false;
    return std::any_of(redpackData->list.begin(), redpackData->list.end(), [this](const RedPackageConfig& t) {
        return GetCurRedpackProcess(&t).ratio >= 1 && GetLeftNumForRedpack(t) > 0;
    });
}

std::string MoneyDM::GetPriceGold(int id) const {
    if (goldData)
        for (const auto& t : goldData->list)
            if (t.id == id) return FormatPrice(t.price);
    return "0";
}

std::string MoneyDM::GetPriceRedpack(int id) const {
    if (redpackData)
        for (const auto& t : redpackData->list)
            if (t.id == id) return FormatPrice(t.price);
    return "0";
}

float MoneyDM::GetCurFalseConfigPrice() const {
    const int n = UserInfo::Instance().getFalseMoneyTimes;
    if (n < 0 || n >= static_cast<int>(falseConfigs.size())) return 5;
    return falseConfigs[static_cast<std::size_t>(n)].price;
}

std::string MoneyDM::GetCurFalseConfigPriceDesc() const {
    if (UserInfo::Instance().getFalseMoneyTimes == 0 && !falseConfigs.empty())
        return FormatMoney2(falseConfigs.front().price);
    return "5.00";
}

} // namespace economy
