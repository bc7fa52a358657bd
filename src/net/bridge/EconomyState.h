#pragma once
// EconomyState: the request layer's ClientState on the economy — answers of the login, ticker,
// pseudo-money and (when sent outside the controller) credit and withdrawal messages change the
// controller GameMgr::Instacne, the player record UserInfo::Instance(), the money model, the bus
// and the toast. Records in the answers are read with the economy's own readers; one that does not
// read is logged and leaves its target as it was. Changes needing the controller are skipped with a
// log line while none exists.

#include "net/ClientState.h"

namespace net {

class EconomyState final : public ClientState {
public:
    void SetServerTime(std::int64_t millis) override;
    void SetUid(const std::string& uid) override;
    void SetInviteId(const std::string& inviteId) override;
    void SetServerRecord(const engine::Json& gameData) override;
    void MergeServerRecord() override;
    void SetAdConfig(const engine::Json& gameConfig) override;
    void SetDataConfig(const engine::Json& gameDataConfig) override;
    void SetGameVersion(const std::string& gameVersion) override;
    void SetWithdrawalRecords(const engine::Json& records) override;
    void SetCanWithdrawal(bool value) override;
    void SetIsUpdate(int value) override;
    void SetUpdateUrl(const std::string& value) override;
    void SetUpdateDesc(const std::string& value) override;
    void CheckUpdate() override;
    void SetGoldNum(int value) override;
    void SetRedPackageNum(int value) override;
    void SetAddGoldNum(int value) override;
    void SetAddRedpackNum(int value) override;
    void SetSpinNum(int value) override;
    void SetTreeRedPackgeDayNum(int value) override;
    void SetSignDayRewardList(const std::vector<int>& list) override;
    void SetCurLevelID(int value) override;
    void OnWithdrawSuccess(int type, int id) override;
    void RaiseRefreshMoney(int coinNum) override;
    void ShowTips(const std::string& text) override;
    void SetMoneyConfig(const engine::Json& red, const engine::Json& gold) override;
    void SetFalseConfigs(const engine::Json& list) override;
    void SetOtherRecordList(std::vector<Record> records) override;
};

} // namespace net
