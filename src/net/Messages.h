#pragma once
// The nine game-server messages. Create each with std::make_shared and its completion, then call
// SendData (with the message's record where it has one). Each completes exactly once per send:
// (false, "NotReachable") when offline, (false, "") when the transfer failed, (true, the answer's
// body text) otherwise — the level request gives (true, the data's JSON text) and fails on an
// answer without data. The messages change nothing themselves: their senders read the answers
// (the economy's ServerAnswers.h). The server-time message has no completion of its own; a sender
// that wants its answer sets `requestResult`.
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
    std::string_view Name() const override { return "WWWMoneyConfig"; }
};

class WWWShamInfo : public WWWBase {
public:
    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    std::string_view Name() const override { return "WWWShamInfo"; }
};

class WWWAddCoin : public WWWBase {
public:
    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    std::string_view Name() const override { return "WWWAddCoin"; }
    // uid, wechatId, appVersion, sdkUID, sdkAndroidID, channel, isNatureChannel, type[, json],
    // requestId, clientTime (a fresh id and the server clock's reckoning, WWWMgr).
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
    std::string_view Name() const override { return "WWWWithdrawal"; }
    // uid, wechatId, appVersion, sdkUID, sdkAndroidID, channel, isNatureChannel, id, type, game_version,
    // requestId, clientTime.
    static std::string PlainBody(const RequestData_Withdrawal& data, const ClientIdentity& who,
                                 const std::string& appVersion);
};

// Skips a send while its own previous request is in flight.
class WWWLamp : public WWWBase {
public:
    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    std::string_view Name() const override { return "WWWLamp"; }
};

// No completion unless the sender sets one; skips a send while its own previous request is in
// flight.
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
