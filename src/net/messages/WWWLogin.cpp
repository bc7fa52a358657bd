#include "net/Messages.h"

#include "net/WWWMgr.h"
#include "net/detail/AnswerFields.h"

namespace net {

using detail::Member;

std::string WWWLogin::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_login; }

RequestData_Login WWWLogin::Fill(const ClientIdentity& who, const std::string& appVersion) {
    RequestData_Login d;
    d.uid = who.uid;
    d.wechatId = who.wechatId;
    d.wechatName = who.wechatName;
    d.appVersion = appVersion;
    d.sdkAndroidID = who.sdkAndroidID;
    d.sdkUID = who.sdkUID;
    d.channel = who.channel;
    d.isNatureChannel = who.isNatureChannel;
    d.iconUrl = who.iconUrl;
    d.authorization = who.authorization;
    return d;
}

std::string WWWLogin::Body(const RequestData_Login& d) {
    return detail::Dump(protocol::Write(static_cast<const protocol::LoginRequest&>(d)));
}

void WWWLogin::SendData(const WWWRequestDataBase&) {
    if (!CheckReachable()) return;
    StartPost(GetUrl(), Body(Fill(WWWMgr::Identity(), WWWMgr::Settings().appVersion)));
}

void WWWLogin::OnRequestComplete(bool result, const std::string& text) {
    // The session is the layer's own: the answer's "token" goes on every later message, and an
    // accepted answer without one ends it. The rest of the answer is the economy's to read.
    if (result) {
        engine::Json answer = engine::ParseJson(text);
        const engine::Json* success = Member(answer, "success");
        if (success && success->is_boolean() && success->get<bool>()) {
            const engine::Json* data = Member(answer, "data");
            WWWMgr::SetSessionToken(detail::AsText(data ? Member(*data, "token") : nullptr).value_or(std::string()));
            if (auto t = detail::AsInt64Text(data ? Member(*data, "time") : nullptr)) WWWMgr::NoteServerTime(*t);
        }
    }
    WWWBase::OnRequestComplete(result, text);
}

} // namespace net
