/*
 * Holds the gold and red-packet withdrawal tiers and answers the screens' questions about them:
 * the current tier, the progress, the uses left and whether a withdrawal is open. RequestConfig
 * fills both lists through SetMoneyConfig, and until then the queries give empty or negative
 * answers. Each tier query gathers the history, day and player figures afresh from the controller
 * and the user record, so nothing has to be refreshed after a balance changes. The decisions
 * themselves are left to the shared protocol rules.
 */
#include "economy/money/MoneyDM.h"

#include "economy/controller/GameMgr.h"
#include "economy/controller/Links.h"
#include "economy/controller/ServerAnswers.h"
#include "economy/money/MoneyFormat.h"
#include "economy/record/UserInfo.h"
#include "engine/assets/Resources.h"
#include "protocol/Credits.h"
#include "protocol/Tiers.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace economy {

namespace {

// Returns a reference, so the empty list has to be static to outlive the call.
const std::vector<MoneyWithdrawalRecord>& records() {
    static const std::vector<MoneyWithdrawalRecord> none;
    return GameMgr::Instacne ? GameMgr::Instacne->moneyRecordList : none;
}

bool dailyMode() {
    return GameMgr::Instacne ? GameMgr::Instacne->dataConfig.dailyRedpackMode() : GameDataConfig{}.dailyRedpackMode();
}

// Without a controller the time is DateTime::Now() and the zone below is a default DayZone.
DateTime now() { return GameMgr::Instacne ? GameMgr::Instacne->NowTime() : DateTime::Now(); }

DayZone dayZone() { return GameMgr::Instacne ? GameMgr::Instacne->dayZone : DayZone{}; }

// The server's video count once a controller holds it; the record's without one.
int videoNum() { return GameMgr::Instacne ? GameMgr::Instacne->serverVideoNum : UserInfo::Instance().totalVideoNum; }

std::int32_t moneyP() {
    return GameMgr::Instacne ? GameMgr::Instacne->dataConfig.moneyP : GameDataConfig{}.moneyP;
}

// The withdrawal history as the shared tier rules count it, each record on its day of the zone.
std::vector<protocol::TierUse> tierUses() {
    // Read once, so the whole history is split into days by the same zone.
    const DayZone zone = dayZone();
    std::vector<protocol::TierUse> uses;
    for (const auto& r : records()) uses.push_back({r.typeId, r.type, zone.DayOfMillis(r.createAt)});
    return uses;
}

// The figures the tier conditions read: the record's balances and counters (the server's last
// answers) and the server's video count.
protocol::TierPlayer tierPlayer() {
    const UserInfo& u = UserInfo::Instance();
    protocol::TierPlayer p;
    p.gold = u.goldNum;
    p.redpack = u.redPackageNum;
    p.curLevelID = u.curLevelID;
    p.ordersSold = u.orderTotalCountForCompleted;
    p.loginDays = u.loginGameContinueDay;
    p.friends = u.inviteFirendNum;
    p.videos = videoNum();
    return p;
}

// The shared rules' context over today's history.
struct Tiering {
    // Must stay declared before context: members are initialised in declaration order, and context
    // is built from this list.
    std::vector<protocol::TierUse> uses = tierUses();
    protocol::TierContext context{uses, dayZone().DayOf(now()), dailyMode(), moneyP()};
};

std::string gameVersion() { return GameMgr::Instacne ? GameMgr::Instacne->game_version : std::string("A"); }

// Replaces the first {0} only, and a format without one comes back unchanged. "观看{0}个视频" with 3
// becomes "观看3个视频".
std::string replaceArg(std::string format, const std::string& value) {
    if (auto pos = format.find("{0}"); pos != std::string::npos) format.replace(pos, 3, value);
    return format;
}

std::string colored(int value) { return "<color=#FEF27B>" + std::to_string(value) + "</color>"; }

std::string progressText(int current, int needed) { return std::to_string(current) + "/" + std::to_string(needed); }

// A need of zero or less gives 0 and avoids the division. The result is not capped: 3 of 4 gives
// 0.75 and 6 of 4 gives 1.5, so callers test for at least 1.
double ratio(int current, int needed) {
    if (needed <= 0) return 0;
    return static_cast<double>(static_cast<float>(current) / static_cast<float>(needed));
}

// A missing file and an unreadable one both end as nullopt with a logged error, so a bad package
// leaves the list absent and does not throw into the caller.
template <class T>
std::optional<T> packagedList(const char* path) {
    try {
        const auto text = engine::Resources::LoadText(path);
        if (!text) {
            spdlog::error("[economy] packaged tier list \"{}\" missing", path);
            return std::nullopt;
        }
        T list;
        // The unqualified call lets the compiler find the from_json that belongs to T's own
        // namespace.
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
    // A second call during a request shows a tip and returns without calling its complete, so a
    // caller must not wait for it.
    if (requestInFlight) {
        links::Views().ShowTips("暂未拉取到配置，请稍后再试");
        return;
    }
    // Both lists are needed to skip the request; if one is absent, the server is asked again for
    // both.
    if (goldData && redpackData) {
        if (complete) complete(true);
        return;
    }
    requestInFlight = true;
    links::Views().ShowNetWait();
    // The answer may arrive after this model is gone. The callback holds only a weak reference to
    // alive_ and checks it before it touches a member.
    std::weak_ptr<char> alive = alive_;
    links::Server().RequestMoneyConfig(gameVersion(), [this, alive, complete](bool ok, const std::string& text) {
        if (alive.expired()) return;
        if (auto answer = ReadMoneyConfigAnswer(ok, text)) {
            SetMoneyConfig(std::move(answer->red), std::move(answer->gold));
        } else {
            links::Views().ShowTips("配置数据拉取失败！");
            // Two missing lists make SetMoneyConfig load both packaged ones.
            SetMoneyConfig(std::nullopt, std::nullopt);
            spdlog::warn("积分配置未拉取成功！");
        }
        // Cleared before the callback so that it may ask again (and open its own overlay).
        requestInFlight = false;
        links::Views().HideNetWait();
        // A failed answer also reports true, since the packaged lists have been tried by then; the
        // value does not say where the tiers came from.
        if (complete) complete(true);
    });
}

// The lists fall back separately: a server answer with only the red-packet list keeps that one and
// takes gold from the package. Whatever was held before is replaced.
void MoneyDM::SetMoneyConfig(std::optional<RedPackageConfigDataArray> red, std::optional<GoldConfigDataArray> gold) {
    goldData = std::move(gold);
    redpackData = std::move(red);
    if (!goldData) goldData = packagedList<GoldConfigDataArray>("Config/gold_config");
    if (!redpackData) redpackData = packagedList<RedPackageConfigDataArray>("Config/redpack_config");
}

// The temporary Tiering lives until the end of the full expression, so the history behind its
// context is still there while the rule runs.
int MoneyDM::GetLeftNumForGold(const GoldConfig& conf) const { return protocol::LeftOfGold(conf, Tiering{}.context); }

int MoneyDM::GetLeftNumForRedpack(const RedPackageConfig& rp) const {
    return protocol::LeftOfRedpack(rp, Tiering{}.context);
}

const GoldConfig* MoneyDM::GetCurGoldConfig() const {
    if (!goldData) return nullptr;
    return protocol::CurrentGoldTier(goldData->list, Tiering{}.context);
}

const RedPackageConfig* MoneyDM::GetCurRedpackConfig() const {
    if (!redpackData) return nullptr;
    return protocol::CurrentRedpackTier(redpackData->list, Tiering{}.context);
}

// The second value returned is 0 for an unmet tier and 1 for a met one; the last is 1 when the
// figure shown is gold and 2 when it is orders.
GoldProcess MoneyDM::GetCurGoldProcess(const GoldConfig& conf) const {
    const Tiering t;
    const protocol::TierCheck check = protocol::CheckGold(conf, tierPlayer(), t.context);
    // The gold to exceed: goldLimit, or the tier's cost when that is more.
    if (check.lack == protocol::TierLack::gold)
        return {colored(static_cast<int>(check.need)), 0, "金币数量不足，请继续玩游戏获得金币", 1};
    if (check.lack == protocol::TierLack::orders)
        return {colored(conf.orderLimit), 0, "订单完成数不足，请完成更多的订单后再提现", 2};
    // A met tier shows its order limit if it has one, else its gold limit.
    if (conf.orderLimit != 0) return {colored(conf.orderLimit), 1, kMet, 2};
    return {colored(conf.goldLimit), 1, kMet, 1};
}

RedpackProcess MoneyDM::GetCurRedpackProcess(const RedPackageConfig* rp) const {
    // No tier gives ratio 0, so it can never pass for a met one.
    if (!rp) return {"当前不可提现", "", 0};
    const Tiering t;
    // Stands in for the tier list when none is loaded.
    static const std::vector<RedPackageConfig> none;
    const protocol::TierCheck check =
        protocol::CheckRedpack(*rp, redpackData ? redpackData->list : none, tierPlayer(), t.context);
    const int have = static_cast<int>(check.have), need = static_cast<int>(check.need);
    // Builds the text, the progress and the ratio from the same two figures: having 4 of 10 gives
    // "4/10" and 0.4.
    const auto lacking = [&](const char* format) -> RedpackProcess {
        return {replaceArg(format, std::to_string(need)), progressText(have, need), ratio(have, need)};
    };
    switch (check.lack) {
    case protocol::TierLack::coupons: return lacking("需要{0}个红包券");
    case protocol::TierLack::videos: return lacking("观看{0}个视频");
    case protocol::TierLack::levels: return lacking("累计通过{0}关");
    case protocol::TierLack::loginDays: return lacking("连续登录{0}天");
    case protocol::TierLack::friends: return lacking("邀请{0}个好友");
    default: return {kMet, "", 1};
    }
}

// The tier is judged by its id together with the loaded list, so without a list the answer is no.
// The red-packet list is passed empty because this call concerns a gold tier.
bool MoneyDM::CanWithdrawGold(const GoldConfig& conf) const {
    if (!goldData) return false;
    const Tiering t;
    return protocol::JudgeWithdrawal(protocol::kGoldTier, conf.id, goldData->list, {}, tierPlayer(), t.context).met();
}

bool MoneyDM::CanWithdrawRedpack(const RedPackageConfig& rp) const {
    if (!redpackData) return false;
    const Tiering t;
    const protocol::TierPlayer p = tierPlayer();
    return protocol::JudgeWithdrawal(protocol::kRedpackTier, rp.id, {}, redpackData->list, p, t.context).met();
}

bool MoneyDM::HasCanGollectGold() const {
    if (!goldData) return false;
    return std::any_of(goldData->list.begin(), goldData->list.end(), [this](const GoldConfig& t) {
        // Both tests are needed: a tier can have its conditions met and yet have no uses left.
        return GetCurGoldProcess(t).done >= 1 && GetLeftNumForGold(t) > 0;
    });
}

bool MoneyDM::HasCanCollectRedpack() const {
    if (!redpackData) return false;
    return std::any_of(redpackData->list.begin(), redpackData->list.end(), [this](const RedPackageConfig& t) {
        return GetCurRedpackProcess(&t).ratio >= 1 && GetLeftNumForRedpack(t) > 0;
    });
}

// Looks the id up in the loaded list; an unknown id or an absent list gives "0".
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
    // The count doubles as an index into falseConfigs. With three entries, counts 0 to 2 read the
    // list, while 3 or a negative count gives 5.
    if (n < 0 || n >= static_cast<int>(falseConfigs.size())) return 5;
    return falseConfigs[static_cast<std::size_t>(n)].price;
}

std::string MoneyDM::GetCurFalseConfigPriceDesc() const {
    // Only a count of 0 reads the list, and the test for an empty list guards front().
    if (UserInfo::Instance().getFalseMoneyTimes == 0 && !falseConfigs.empty())
        return FormatMoney2(falseConfigs.front().price);
    return "5.00";
}

} // namespace economy
