// The money answers: credits, withdrawals and the withdrawal tiers.
#include "economy/controller/ServerAnswers.h"

#include "economy/controller/GameMgr.h"
#include "economy/record/JsonRead.h"
#include "economy/record/UserInfo.h"
#include "protocol/Credits.h"
#include "protocol/Messages.h"
#include "shell/event/EventMgr.h"

#include <spdlog/spdlog.h>

namespace economy {

namespace {

using protocol::AddCoinAnswer;
using protocol::WithdrawalAnswer;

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

// The update-prompt members, common to the credit and the withdrawal answer. `skipEmpty`: empty
// texts are not copied.
template <class A>
void applyUpdateFields(GameMgr& g, const engine::Json& d, const char* message, bool skipEmpty) {
    step(message, "update fields", [&] {
        A a;
        protocol::ReadMembers(d, a, &A::canWithdrawal, &A::isUpdate, &A::updateUrl, &A::updateDesc);
        if (a.canWithdrawal) g.canWithdrawal = *a.canWithdrawal;
        if (a.isUpdate) g.isUpdate = *a.isUpdate;
        if (a.updateUrl && !(skipEmpty && a.updateUrl->empty())) g.updateUrl = *a.updateUrl;
        if (a.updateDesc && !(skipEmpty && a.updateDesc->empty())) g.updateDesc = *a.updateDesc;
    });
}

template <class A>
void applyVideoCount(GameMgr& g, const engine::Json& d, const char* message) {
    step(message, "video count", [&] {
        A a;
        protocol::ReadMembers(d, a, &A::totalVideoNum);
        if (a.totalVideoNum) g.serverVideoNum = *a.totalVideoNum;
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
    applyUpdateFields<AddCoinAnswer>(g, d, "credit", true);
    step("credit", "balance", [&] {
        AddCoinAnswer a;
        protocol::ReadMembers(d, a, &AddCoinAnswer::type, &AddCoinAnswer::coinNum);
        const protocol::CreditKind* kind = protocol::FindCreditKind(a.type);
        if (!kind) {
            spdlog::info("[economy] credit: answer of kind {} changes nothing", a.type);
            return;
        }
        // The amount and the kind's own extra member, read before anything of the step changes.
        protocol::ReadMembers(d, a, &AddCoinAnswer::addCoinNum);
        protocol::ReadMemberNamed(d, a, kind->extraAnswerKey);

        UserInfo& u = UserInfo::Instance();
        const bool gold = kind->currency == protocol::Currency::gold;
        (gold ? u.goldNum : u.redPackageNum) = a.coinNum;
        (gold ? g.addGoldNum : g.addRedpackNum) = a.addCoinNum;
        if (a.spinNum) u.spinNum = *a.spinNum;
        if (a.treeRedPackgeDayNum) u.treeRedPackgeDayNum = *a.treeRedPackgeDayNum;
        if (a.signDayRewardList) u.signDayRewardList = std::move(*a.signDayRewardList);
        if (a.curLevelID) u.curLevelID = *a.curLevelID;
        if (a.orderTotalCountForCompleted) u.orderTotalCountForCompleted = *a.orderTotalCountForCompleted;
    });
    applyVideoCount<AddCoinAnswer>(g, d, "credit");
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
    applyUpdateFields<WithdrawalAnswer>(g, d, "withdrawal", false);
    // The asked type and id stand in for missing ones.
    WithdrawalAnswer a;
    a.type = asked.type;
    a.id = asked.id;
    step("withdrawal", "type", [&] { protocol::ReadMembers(d, a, &WithdrawalAnswer::type); });
    step("withdrawal", "id", [&] { protocol::ReadMembers(d, a, &WithdrawalAnswer::id); });
    UserInfo& u = UserInfo::Instance();
    int& balance = protocol::TierCurrency(a.type) == protocol::Currency::gold ? u.goldNum : u.redPackageNum;
    step("withdrawal", "balance", [&] {
        protocol::ReadMembers(d, a, &WithdrawalAnswer::coinNum);
        // 12.9 coupons are 12: the money is counted in whole units.
        balance = jsonread::ToInt32(engine::Json(a.coinNum), "coinNum");
    });
    step("withdrawal", "history", [&] {
        protocol::ReadMembers(d, a, &WithdrawalAnswer::withDraws);
        if (a.withDraws) g.moneyRecordList = WithdrawalHistory(std::move(*a.withDraws));
    });
    applyVideoCount<WithdrawalAnswer>(g, d, "withdrawal");
    g.OnWithdrawSuccess(a.type, a.id);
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
    auto read = [&](auto member, const char* what) {
        try {
            protocol::ReadMembers(*data, answer, member);
        } catch (const std::exception& e) {
            spdlog::warn("[economy] withdrawal tiers: the {} list does not read: {}", what, e.what());
        }
    };
    read(&MoneyConfigAnswer::red, "red-packet");
    read(&MoneyConfigAnswer::gold, "gold");
    return answer;
}

} // namespace economy
