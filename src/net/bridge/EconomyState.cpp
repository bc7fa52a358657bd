/*
 * Applies server answers to the economy's live objects. Setters that write to the controller look
 * it up on each call and do nothing while there is none; those that write to the player record or
 * the money model do not need it. JSON records pass through one guard that turns a reader's
 * exception into a log line. The server's player record takes two steps: SetServerRecord parks it
 * on the controller, and MergeServerRecord later passes a copy on for merging, so they must be
 * called in that order.
 */
#include "net/bridge/EconomyState.h"

#include "economy/config/TierConfigs.h"
#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyDM.h"
#include "economy/ports/Ports.h"
#include "economy/record/UserInfo.h"
#include "shell/event/EventMgr.h"
#include "shell/model/DataModelBase.h"

#include <spdlog/spdlog.h>

namespace net {
namespace {

using economy::GameMgr;
using economy::UserInfo;

// The result may be null, so callers test it before use; `what` names the lost data in the log.
GameMgr* controller(const char* what) {
    GameMgr* g = GameMgr::Instacne;
    if (!g) spdlog::warn("[net] no application controller: {} from the server not applied", what);
    return g;
}

// Reads a record with the economy's reader; a record that does not read is logged and skipped.
template <class F>
bool reading(const char* what, F&& f) {
    // The guard cannot undo anything: for a target to keep its old value after a failure, `f` has
    // to finish reading before it assigns.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        spdlog::error("[net] {} from the server does not read: {}", what, e.what());
        return false;
    }
}

} // namespace

void EconomyState::SetServerTime(std::int64_t millis) {
    if (auto* g = controller("server time")) g->SetServerTimeMillis(millis);
}

// EconomyIdentity reads this same field, so identities built after this call carry the new uid.
void EconomyState::SetUid(const std::string& uid) { UserInfo::Instance().uid = uid; }

void EconomyState::SetInviteId(const std::string& inviteId) { UserInfo::Instance().inviteId = inviteId; }

void EconomyState::SetServerRecord(const engine::Json& gameData) {
    auto* g = controller("player record");
    if (!g) return;
    // The new record is built completely before the pointer is replaced, so a reader that throws
    // leaves the previous user_server in place.
    reading("player record", [&] { g->user_server = std::make_unique<UserInfo>(UserInfo::FromJson(gameData)); });
}

void EconomyState::MergeServerRecord() {
    auto* g = controller("record merge");
    // Nothing is parked yet if no record has arrived or the first one did not read; the merge is
    // then skipped.
    if (!g || !g->user_server) return;
    UserInfo::ReadServerUserInfo(g->user_server->Copy());
}

void EconomyState::SetAdConfig(const engine::Json& gameConfig) {
    if (auto* g = controller("ad configuration"))
        reading("ad configuration", [&] { g->adConfig = economy::GameADConfig::FromJson(gameConfig); });
}

void EconomyState::SetDataConfig(const engine::Json& gameDataConfig) {
    if (auto* g = controller("game configuration"))
        reading("game configuration", [&] { g->dataConfig = economy::GameDataConfig::FromJson(gameDataConfig); });
}

void EconomyState::SetGameVersion(const std::string& gameVersion) {
    if (auto* g = controller("game version")) g->game_version = gameVersion;
}

void EconomyState::SetWithdrawalRecords(const engine::Json& records) {
    auto* g = controller("withdrawal records");
    if (!g) return;
    // Collected locally and moved in after the last entry has read: if the second of three records
    // is bad, the controller keeps its previous list instead of getting a list of one. An empty
    // array does replace the old list.
    std::vector<economy::MoneyWithdrawalRecord> list;
    if (reading("withdrawal records", [&] {
            for (const auto& e : records) {
                economy::MoneyWithdrawalRecord r;
                from_json(e, r);
                list.push_back(std::move(r));
            }
        }))
        g->moneyRecordList = std::move(list);
}

void EconomyState::SetCanWithdrawal(bool value) {
    if (auto* g = controller("canWithdrawal")) g->canWithdrawal = value;
}
void EconomyState::SetIsUpdate(int value) {
    if (auto* g = controller("isUpdate")) g->isUpdate = value;
}
void EconomyState::SetUpdateUrl(const std::string& value) {
    if (auto* g = controller("updateUrl")) g->updateUrl = value;
}
void EconomyState::SetUpdateDesc(const std::string& value) {
    if (auto* g = controller("updateDesc")) g->updateDesc = value;
}
void EconomyState::CheckUpdate() {
    // Looks at the pointer directly instead of through controller(), so a missing controller
    // leaves no log line here.
    if (auto* g = GameMgr::Instacne) g->CheckUpdate(nullptr);
}

void EconomyState::SetGoldNum(int value) { UserInfo::Instance().goldNum = value; }
void EconomyState::SetRedPackageNum(int value) { UserInfo::Instance().redPackageNum = value; }
void EconomyState::SetAddGoldNum(int value) {
    if (auto* g = controller("addCoinNum")) g->addGoldNum = value;
}
void EconomyState::SetAddRedpackNum(int value) {
    if (auto* g = controller("addCoinNum")) g->addRedpackNum = value;
}
void EconomyState::SetSpinNum(int value) { UserInfo::Instance().spinNum = value; }
void EconomyState::SetTreeRedPackgeDayNum(int value) { UserInfo::Instance().treeRedPackgeDayNum = value; }
void EconomyState::SetSignDayRewardList(const std::vector<int>& list) {
    // Replaces the whole list; an empty one clears it.
    UserInfo::Instance().signDayRewardList.assign(list.begin(), list.end());
}
void EconomyState::SetCurLevelID(int value) { UserInfo::Instance().curLevelID = value; }

void EconomyState::OnWithdrawSuccess(int type, int id) {
    if (auto* g = controller("withdrawal")) g->OnWithdrawSuccess(type, id);
}

// Changes no balance itself, so the new amounts have to be set before this for listeners to find
// them.
void EconomyState::RaiseRefreshMoney(int coinNum) { shell::EventMgr::Invoke(shell::EventNames::RefreshMoney, coinNum); }

void EconomyState::ShowTips(const std::string& text) { economy::Ports::Instance().Views().ShowTips(text); }

void EconomyState::SetMoneyConfig(const engine::Json& red, const engine::Json& gold) {
    // Each list ends as a value or as nullopt on its own: with unreadable red tiers and good gold
    // tiers, the model receives nullopt and the gold list.
    std::optional<economy::RedPackageConfigDataArray> r;
    std::optional<economy::GoldConfigDataArray> g;
    // A list that does not read counts as missing: the money model falls back to its packaged one.
    if (!red.is_null() && !reading("red-packet tiers", [&] { from_json(red, r.emplace()); })) r.reset();
    // The reset is needed because emplace has made a value before from_json can throw.
    if (!gold.is_null() && !reading("gold tiers", [&] { from_json(gold, g.emplace()); })) g.reset();
    shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>().SetMoneyConfig(std::move(r), std::move(g));
}

void EconomyState::SetFalseConfigs(const engine::Json& list) {
    // Unlike the tier lists above, an unreadable ladder is not passed on as missing: the model is
    // not called and keeps the ladder it has.
    std::vector<economy::FalseConfig> configs;
    if (reading("pseudo-money ladder", [&] { configs = economy::FalseConfigListFromJson(list); }))
        shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>().SetFalseConfig(std::move(configs));
}

void EconomyState::SetOtherRecordList(std::vector<Record> records) {
    // Looked up before anything is cleared or moved, so without a controller the records are just
    // dropped.
    auto* g = controller("ticker records");
    if (!g) return;
    g->otherRecordList.clear();
    // The braces fill each entry by position, so their order must match the fields of the list's
    // element type. Moving the strings out is fine because `records` was taken by value.
    for (auto& r : records)
        g->otherRecordList.push_back({std::move(r.wechatName), r.price, std::move(r.createAt), r.type, std::move(r.iconUrl)});
}

} // namespace net
