#pragma once
// ClientState: what the server messages change on the client when an answer arrives — the
// controller's fields, the player record, the money model, the bus and the toast. The messages
// validate an answer completely before calling any of these, in the order the answer is applied,
// so a wrong answer changes nothing. The economy side implements it (EconomyState); tests use a
// recording implementation. Payloads that are records of the economy (player record,
// configuration records, tier lists, withdrawal records) are handed over as the answer's JSON.
// Main thread only.

#include "engine/util/Json.h"
#include "net/Record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace net {

class ClientState {
public:
    virtual ~ClientState() = default;

    // The server clock: epoch milliseconds (login and server-time answers).
    virtual void SetServerTime(std::int64_t millis) = 0;

    // Login, in this order: uid, inviteId, server time, SetServerRecord, SetAdConfig, the update
    // fields, MergeServerRecord, SetWithdrawalRecords, SetGameVersion, SetDataConfig.
    virtual void SetUid(const std::string& uid) = 0;
    virtual void SetInviteId(const std::string& inviteId) = 0;
    // `gameData` becomes the controller's server copy (user_server).
    virtual void SetServerRecord(const engine::Json& gameData) = 0;
    // Merges a copy of the server copy into the local record (ReadServerUserInfo).
    virtual void MergeServerRecord() = 0;
    virtual void SetAdConfig(const engine::Json& gameConfig) = 0;
    virtual void SetDataConfig(const engine::Json& gameDataConfig) = 0;
    virtual void SetGameVersion(const std::string& gameVersion) = 0;
    // An array of MoneyWithdrawalRecord objects: the controller's withdrawal history.
    virtual void SetWithdrawalRecords(const engine::Json& records) = 0;

    // Update prompt fields (login, add-coin and withdrawal answers).
    virtual void SetCanWithdrawal(bool value) = 0;
    virtual void SetIsUpdate(int value) = 0;
    virtual void SetUpdateUrl(const std::string& value) = 0;
    virtual void SetUpdateDesc(const std::string& value) = 0;
    // The controller's update check, run after a credit's or withdrawal's completion.
    virtual void CheckUpdate() = 0;

    // Balances and credit results.
    virtual void SetGoldNum(int value) = 0;
    virtual void SetRedPackageNum(int value) = 0;
    virtual void SetAddGoldNum(int value) = 0;
    virtual void SetAddRedpackNum(int value) = 0;
    virtual void SetSpinNum(int value) = 0;
    virtual void SetTreeRedPackgeDayNum(int value) = 0;
    virtual void SetSignDayRewardList(const std::vector<int>& list) = 0;
    virtual void SetCurLevelID(int value) = 0;

    // Withdrawal: the success screen step, the bus event RefreshMoney and the failure toast.
    virtual void OnWithdrawSuccess(int type, int id) = 0;
    virtual void RaiseRefreshMoney(int coinNum) = 0;
    virtual void ShowTips(const std::string& text) = 0;

    // Money model: tier lists (either may be null: missing) and the pseudo-money ladder.
    virtual void SetMoneyConfig(const engine::Json& red, const engine::Json& gold) = 0;
    virtual void SetFalseConfigs(const engine::Json& list) = 0;
    // The ticker records of the controller.
    virtual void SetOtherRecordList(std::vector<Record> records) = 0;
};

} // namespace net
