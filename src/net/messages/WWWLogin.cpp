#include "net/Messages.h"

#include "net/WWWMgr.h"
#include "net/detail/AnswerFields.h"

#include <spdlog/spdlog.h>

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
    WWWBase::OnRequestComplete(result, text);
    if (HandOver(result, text)) return;
    auto data = ReadAnswer(result, text);
    if (!data) return Complete(false);

    // Everything is read and checked before anything changes.
    bool shapeOk = data->is_object();
    auto need = [&](auto value, const char* key) {
        if (!value) {
            spdlog::warn("[net] WWWLogin: answer member '{}' is missing or of the wrong type", key);
            shapeOk = false;
        }
        return value;
    };
    // Absent optional members skip their step; present ones must have the right type.
    auto optional = [&](const char* key, auto read) {
        const engine::Json* m = Member(*data, key);
        auto value = read(m);
        if (m && !value) {
            spdlog::warn("[net] WWWLogin: answer member '{}' has the wrong type", key);
            shapeOk = false;
        }
        return value;
    };
    const engine::Json& d = *data;
    auto uid = need(detail::AsText(Member(d, "uid")), "uid");
    auto time = need(detail::AsInt64Text(Member(d, "time")), "time");
    const engine::Json* gameData = Member(d, "gameData");
    if (!gameData || !gameData->is_object()) {
        spdlog::warn("[net] WWWLogin: answer member 'gameData' is missing or not an object");
        shapeOk = false;
    }
    auto inviteId = optional("inviteId", detail::AsText);
    auto objectOf = [](const engine::Json* m) { return m && m->is_object() ? std::optional(m) : std::nullopt; };
    auto gameConfig = optional("gameConfig", objectOf);
    auto gameDataConfig = optional("gameDataConfig", objectOf);
    auto canWithdrawal = optional("canWithdrawal", detail::AsBool);
    auto isUpdate = optional("isUpdate", detail::AsInt);
    auto updateUrl = optional("updateUrl", detail::AsText);
    auto updateDesc = optional("updateDesc", detail::AsText);
    auto arrayOf = [](const engine::Json* m) { return m && m->is_array() ? std::optional(m) : std::nullopt; };
    auto records = optional("findNewWithDraw", arrayOf);
    auto gameVersion = optional("gameVersion", detail::AsText);
    auto token = optional("token", detail::AsText);
    if (!shapeOk) {
        spdlog::warn("[net] WWWLogin: answer of the wrong shape; nothing changed");
        return Complete(false);
    }

    ClientState& state = WWWMgr::State();
    state.SetUid(*uid);
    if (inviteId) state.SetInviteId(*inviteId);
    state.SetServerTime(*time);
    state.SetServerRecord(*gameData);
    if (gameConfig) state.SetAdConfig(**gameConfig);
    if (canWithdrawal) state.SetCanWithdrawal(*canWithdrawal);
    if (isUpdate) state.SetIsUpdate(*isUpdate);
    if (updateUrl) state.SetUpdateUrl(*updateUrl);
    if (updateDesc) state.SetUpdateDesc(*updateDesc);
    state.MergeServerRecord();
    if (records) state.SetWithdrawalRecords(**records);
    if (gameVersion) state.SetGameVersion(*gameVersion);
    if (gameDataConfig) state.SetDataConfig(**gameDataConfig);
    // A server without sessions sends no token and gets no header.
    WWWMgr::SetSessionToken(token.value_or(std::string()));
    Complete(true);
}

} // namespace net
