#pragma once
// The nine game-server messages. Create each with std::make_shared and its completion, then call
// SendData (with the message's record where it has one). Every message but the server-time one
// completes exactly once: (false, "NotReachable") when offline, (false, "") on any failure,
// (true, "") on success — the level request gives (true, the data's JSON text).
// Answer effects go to WWWMgr::State() only after the whole answer has been validated, unless the
// caller takes the answer itself (WWWBase::answerHandler).
//
//   class            method, path                  body                         record
//   WWWLogin         POST url_login               JSON, key order below         (fills its own)
//   WWWSaveUserData  POST url_saveData            dataJson as is                RequestData_SaveData
//   WWWMoneyConfig   GET  url_config?game_version=                              -
//   WWWShamInfo      GET  url_sham                                              -
//   WWWAddCoin       POST url_addcoin             Base64 AES of JSON            RequestData_AddCoin
//   WWWWithdrawal    POST url_withdrawal          Base64 AES of JSON            RequestData_Withdrawal
//   WWWLamp          GET  url_lamp                                              -
//   WWWServerTime    GET  url_serverTime                                        -
//   WWWLevelRequest  POST url_requestLvl          JSON                          RequestData_Level

#include "net/ClientIdentity.h"
#include "net/RequestData.h"
#include "net/WWWBase.h"
#include "protocol/Credits.h"

#include <optional>
#include <string>

namespace net {

class WWWLogin : public WWWBase {
public:
    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    void OnRequestComplete(bool result, const std::string& text) override;
    std::string_view Name() const override { return "WWWLogin"; }
    // uid, wechatId, wechatName, appVersion, sdkAndroidID, sdkUID, channel, isNatureChannel, iconUrl,
    // authorization (protocol::LoginRequest).
    static RequestData_Login Fill(const ClientIdentity& who, const std::string& appVersion);
    static std::string Body(const RequestData_Login& data);
};

class WWWSaveUserData : public WWWBase {
public:
    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    void OnRequestComplete(bool result, const std::string& text) override;
    std::string_view Name() const override { return "WWWSaveUserData"; }
};

class WWWMoneyConfig : public WWWBase {
public:
    using WWWBase::WWWBase;
    // url_config + "?game_version=" + gameVersion (else the identity's), unescaped.
    std::string GetUrl() override;
    std::optional<std::string> gameVersion;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    void OnRequestComplete(bool result, const std::string& text) override;
    std::string_view Name() const override { return "WWWMoneyConfig"; }
};

class WWWShamInfo : public WWWBase {
public:
    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    void OnRequestComplete(bool result, const std::string& text) override;
    std::string_view Name() const override { return "WWWShamInfo"; }
};

class WWWAddCoin : public WWWBase {
public:
    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    void OnRequestComplete(bool result, const std::string& text) override;
    std::string_view Name() const override { return "WWWAddCoin"; }
    // uid, wechatId, appVersion, sdkUID, sdkAndroidID, channel, isNatureChannel, type[, json].
    static std::string PlainBody(const RequestData_AddCoin& data, const ClientIdentity& who,
                                 const std::string& appVersion);
    static bool IsGoldType(int type) { return protocol::IsGold(type); }
};

class WWWWithdrawal : public WWWBase {
public:
    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    void OnRequestComplete(bool result, const std::string& text) override;
    std::string_view Name() const override { return "WWWWithdrawal"; }
    // uid, wechatId, appVersion, sdkUID, sdkAndroidID, channel, isNatureChannel, id, type, game_version.
    static std::string PlainBody(const RequestData_Withdrawal& data, const ClientIdentity& who,
                                 const std::string& appVersion);
    static constexpr const char* kFailTips = "提现失败，请稍后再试";
};

// Skips a send while its own previous request is in flight.
class WWWLamp : public WWWBase {
public:
    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    void OnRequestComplete(bool result, const std::string& text) override;
    std::string_view Name() const override { return "WWWLamp"; }
};

// No completion; skips a send while its own previous request is in flight; offline does nothing.
class WWWServerTime : public WWWBase {
public:
    WWWServerTime() : WWWBase(nullptr) {}
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    void OnRequestComplete(bool result, const std::string& text) override;
    std::string_view Name() const override { return "WWWServerTime"; }
};

class WWWLevelRequest : public WWWBase {
public:
    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    void OnRequestComplete(bool result, const std::string& text) override;
    std::string_view Name() const override { return "WWWLevelRequest"; }
    // startVal, endVal, appVersion.
    static std::string Body(const RequestData_Level& data);
};

} // namespace net
