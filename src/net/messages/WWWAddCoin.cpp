#include "net/Messages.h"

#include "net/WWWMgr.h"
#include "net/detail/AnswerFields.h"

#include <spdlog/spdlog.h>

namespace net {

std::string WWWAddCoin::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_addcoin; }

std::string WWWAddCoin::PlainBody(const RequestData_AddCoin& d, const ClientIdentity& who,
                                  const std::string& appVersion) {
    protocol::AddCoinRequest body{who.uid,     who.wechatId, appVersion, who.sdkUID, who.sdkAndroidID,
                                  who.channel, who.isNatureChannel, d.type, d.json};
    body.requestId = WWWMgr::NewRequestId();
    body.clientTime = WWWMgr::ServerClockMs();
    return detail::Dump(protocol::Write(body));
}

void WWWAddCoin::SendData(const WWWRequestDataBase& data) {
    const auto* record = dynamic_cast<const RequestData_AddCoin*>(&data);
    if (!record) {
        spdlog::error("[net] WWWAddCoin: sent without a RequestData_AddCoin");
        return Complete(false);
    }
    if (!CheckReachable()) return;
    auto body = Encrypt(PlainBody(*record, WWWMgr::Identity(), WWWMgr::Settings().appVersion));
    if (!body) {
        spdlog::error("[net] WWWAddCoin: no usable AES key configured; not sent");
        return Complete(false);
    }
    StartPost(GetUrl(), std::move(*body));
}

} // namespace net
