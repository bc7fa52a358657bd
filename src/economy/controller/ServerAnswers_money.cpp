// The money answers: credits, withdrawals and the withdrawal tiers.
#include "economy/controller/ServerAnswers.h"

#include "economy/controller/GameMgr.h"
#include "economy/record/JsonRead.h"
#include "economy/record/UserInfo.h"
#include "shell/event/EventMgr.h"

#include <spdlog/spdlog.h>

namespace economy {

using jsonread::Member;

namespace {

bool isGoldKind(int type) { return type == 2 || type == 8 || type == 9; }

// The update-prompt members of a credit or withdrawal answer, read whole (a member of the wrong
// kind throws). `skipEmpty`: empty texts are not copied.
struct UpdateFields {
    std::optional<bool> canWithdrawal;
    std::optional<int> isUpdate;
    std::optional<std::string> updateUrl, updateDesc;

    void Read(const engine::Json& d, bool skipEmpty) {
        using namespace jsonread;
        if (const auto* v = Member(d, "canWithdrawal")) canWithdrawal = ToBool(*v, "canWithdrawal");
        if (const auto* v = Member(d, "isUpdate")) isUpdate = ToInt32(*v, "isUpdate");
        if (const auto* v = Member(d, "updateUrl")) updateUrl = ToString(*v, "updateUrl");
        if (const auto* v = Member(d, "updateDesc")) updateDesc = ToString(*v, "updateDesc");
        if (skipEmpty && updateUrl && updateUrl->empty()) updateUrl.reset();
        if (skipEmpty && updateDesc && updateDesc->empty()) updateDesc.reset();
    }
    void Apply(GameMgr& g) const {
        if (canWithdrawal) g.canWithdrawal = *canWithdrawal;
        if (isUpdate) g.isUpdate = *isUpdate;
        if (updateUrl) g.updateUrl = *updateUrl;
        if (updateDesc) g.updateDesc = *updateDesc;
    }
};

// Runs one step of an answer the server has already acted on: a step that does not read is
// logged and skipped, the rest of the answer still applies.
template <class F>
void step(const char* message, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        spdlog::warn("[economy] {}: {} skipped: {}", message, what, e.what());
    }
}

void readVideoCount(GameMgr& g, const engine::Json& d, const char* message) {
    step(message, "video count", [&] {
        if (const auto* v = Member(d, wire::totalVideoNum)) g.serverVideoNum = jsonread::ToInt32(*v, wire::totalVideoNum);
    });
}

} // namespace

bool ApplyCreditAnswer(GameMgr& g, bool ok, const std::string& text) {
    auto data = ReadEnvelope("credit", ok, text);
    if (!data) return false;
    const engine::Json& d = *data;
    if (!d.is_object()) {
        spdlog::warn("[economy] credit: answer data is not an object; balances unchanged");
        return true;
    }
    step("credit", "update fields", [&] {
        UpdateFields update;
        update.Read(d, true);
        update.Apply(g);
    });
    step("credit", "balance", [&] {
        using namespace jsonread;
        const auto* typeValue = Member(d, "type");
        const auto* coinValue = Member(d, "coinNum");
        if (!typeValue || !coinValue) throw RecordError("\"type\" or \"coinNum\" is missing");
        const int type = ToInt32(*typeValue, "type");
        if (type < 1 || type > 9) {
            spdlog::info("[economy] credit: answer of kind {} changes nothing", type);
            return;
        }
        const int coinNum = ToInt32(*coinValue, "coinNum");
        int added = 0;
        if (const auto* v = Member(d, "addCoinNum")) added = ToInt32(*v, "addCoinNum");
        // The kind's extra member, read before anything of the step changes.
        std::optional<int> spin, tree, level;
        std::optional<std::vector<int>> sign;
        if (const auto* v = Member(d, "spinNum"); v && (type == 2 || type == 3)) spin = ToInt32(*v, "spinNum");
        if (const auto* v = Member(d, "treeRedPackgeDayNum"); v && type == 6) tree = ToInt32(*v, "treeRedPackgeDayNum");
        if (const auto* v = Member(d, "signDayRewardList"); v && type == 7) sign = ToIntList(*v, "signDayRewardList");
        if (const auto* v = Member(d, "curLevelID"); v && type == 9) level = ToInt32(*v, "curLevelID");

        UserInfo& u = UserInfo::Instance();
        const bool gold = isGoldKind(type);
        (gold ? u.goldNum : u.redPackageNum) = coinNum;
        (gold ? g.addGoldNum : g.addRedpackNum) = added;
        if (spin) u.spinNum = *spin;
        if (tree) u.treeRedPackgeDayNum = *tree;
        if (sign) u.signDayRewardList = std::move(*sign);
        if (level) u.curLevelID = *level;
    });
    readVideoCount(g, d, "credit");
    return true;
}

bool ApplyWithdrawalAnswer(GameMgr& g, const WithdrawalRequest& asked, bool ok, const std::string& text) {
    auto data = ReadEnvelope("withdrawal", ok, text);
    if (!data) return false;
    const engine::Json& d = *data;
    if (!d.is_object()) {
        spdlog::warn("[economy] withdrawal: answer data is not an object; balances unchanged");
        return true;
    }
    step("withdrawal", "update fields", [&] {
        UpdateFields update;
        update.Read(d, false);
        update.Apply(g);
    });
    int type = asked.type;
    int id = asked.id;
    step("withdrawal", "type", [&] { jsonread::Read(d, "type", type); });
    step("withdrawal", "id", [&] { jsonread::Read(d, "id", id); });
    UserInfo& u = UserInfo::Instance();
    int& balance = type != 0 ? u.redPackageNum : u.goldNum;
    step("withdrawal", "balance", [&] {
        const auto* coin = Member(d, "coinNum");
        if (!coin) throw RecordError("\"coinNum\" is missing");
        // 12.9 coupons are 12: the money is counted in whole units.
        balance = jsonread::ToInt32(*coin, "coinNum");
    });
    step("withdrawal", "history", [&] {
        const auto* list = Member(d, "withDraws");
        if (!list) return;
        if (!list->is_array()) throw RecordError("\"withDraws\" is not an array");
        std::vector<MoneyWithdrawalRecord> records;
        for (const auto& e : *list) {
            if (!e.is_object()) throw RecordError("a withdrawal record is not an object");
            from_json(e, records.emplace_back());
        }
        g.moneyRecordList = std::move(records);
    });
    readVideoCount(g, d, "withdrawal");
    g.OnWithdrawSuccess(type, id);
    shell::EventMgr::Invoke(shell::EventNames::RefreshMoney, balance);
    return true;
}

std::optional<MoneyConfigAnswer> ReadMoneyConfigAnswer(bool ok, const std::string& text) {
    auto data = ReadEnvelope("withdrawal tiers", ok, text);
    if (!data) return std::nullopt;
    if (!data->is_object()) {
        spdlog::warn("[economy] withdrawal tiers: answer data is not an object");
        return std::nullopt;
    }
    MoneyConfigAnswer answer;
    // A list that does not read counts as missing: the money model falls back to its packaged one.
    auto read = [&](const char* key, auto& into) {
        const engine::Json* list = Member(*data, key);
        if (!list) return;
        try {
            from_json(*list, into.emplace());
        } catch (const std::exception& e) {
            spdlog::warn("[economy] withdrawal tiers: \"{}\" does not read: {}", key, e.what());
            into.reset();
        }
    };
    read("red", answer.red);
    read("gold", answer.gold);
    return answer;
}

} // namespace economy
