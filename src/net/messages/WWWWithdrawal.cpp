#include "net/Messages.h"

#include "net/WWWMgr.h"
#include "net/detail/AnswerFields.h"

#include <spdlog/spdlog.h>

namespace net {

std::string WWWWithdrawal::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_withdrawal; }

std::string WWWWithdrawal::PlainBody(const RequestData_Withdrawal& d, const ClientIdentity& who,
                                     const std::string& appVersion) {
    protocol::WithdrawalRequest body{who.uid,     who.wechatId,        appVersion, who.sdkUID, who.sdkAndroidID,
                                     who.channel, who.isNatureChannel, d.id,       d.type,     d.game_version};
    body.requestId = WWWMgr::NewRequestId();
    body.clientTime = WWWMgr::ServerClockMs();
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
        return Complete(false);
    }
    StartPost(GetUrl(), std::move(*body));
}

} // namespace net
