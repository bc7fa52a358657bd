#include "net/Messages.h"

#include "net/WWWMgr.h"
#include "net/detail/AnswerFields.h"
#include "net/detail/UpdateFields.h"

#include <spdlog/spdlog.h>

namespace net {

using detail::Member;

std::string WWWWithdrawal::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_withdrawal; }

std::string WWWWithdrawal::PlainBody(const RequestData_Withdrawal& d, const ClientIdentity& who,
                                     const std::string& appVersion) {
    protocol::WithdrawalRequest body{who.uid,     who.wechatId,        appVersion, who.sdkUID, who.sdkAndroidID,
                                     who.channel, who.isNatureChannel, d.id,       d.type,     d.game_version};
    return detail::Dump(protocol::Write(body));
}

void WWWWithdrawal::SendData(const WWWRequestDataBase& data) {
    const auto* record = dynamic_cast<const RequestData_Withdrawal*>(&data);
    if (!record) {
        spdlog::error("[net] WWWWithdrawal: sent without a RequestData_Withdrawal");
        return Complete(false);
    }
    if (!CheckReachable()) return;
    auto body = Encrypt(PlainBody(*record, WWWMgr::Identity(), WWWMgr::Settings().appVersion));
    if (!body) {
        spdlog::error("[net] WWWWithdrawal: no usable AES key configured; not sent");
        if (!answerHandler) WWWMgr::State().ShowTips(kFailTips);
        return Complete(false);
    }
    StartPost(GetUrl(), std::move(*body));
}

void WWWWithdrawal::OnRequestComplete(bool result, const std::string& text) {
    WWWBase::OnRequestComplete(result, text);
    if (HandOver(result, text)) return;
    auto fail = [this] {
        WWWMgr::State().ShowTips(kFailTips);
        Complete(false);
    };
    auto data = ReadAnswer(result, text);
    if (!data) return fail();
    const engine::Json& d = *data;
    auto id = detail::AsInt(Member(d, "id"));
    auto type = detail::AsInt(Member(d, "type"));
    // A balance of 12.9 coupons is 12: truncation, as the money is counted in whole units.
    auto coinNum = detail::TruncToInt(Member(d, "coinNum"));
    const engine::Json* withDraws = Member(d, "withDraws");
    detail::UpdateFields update;
    bool ok = d.is_object() && id && type && coinNum && update.Read(d, false) && (!withDraws || withDraws->is_array());
    if (!ok) {
        spdlog::warn("[net] WWWWithdrawal: answer of the wrong shape; nothing changed");
        return fail();
    }

    ClientState& state = WWWMgr::State();
    update.Apply(state);
    if (*type != 0) state.SetRedPackageNum(*coinNum);
    else state.SetGoldNum(*coinNum);
    if (withDraws) state.SetWithdrawalRecords(*withDraws);
    state.OnWithdrawSuccess(*type, *id);
    state.RaiseRefreshMoney(*coinNum);
    Complete(true);
    state.CheckUpdate();
}

} // namespace net
