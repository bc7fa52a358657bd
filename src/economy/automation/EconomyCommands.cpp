#include "economy/automation/EconomyCommands.h"

#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyDM.h"
#include "economy/record/UserInfo.h"
#include "engine/automation/Automation.h"
#include "protocol/Credits.h"
#include "shell/model/DataModelBase.h"

namespace economy {
namespace {

using engine::Automation;

GameMgr& liveController() {
    if (!GameMgr::Instacne) throw engine::CommandError("no application controller");
    return *GameMgr::Instacne;
}

Automation::Json creditCommand(const Automation::Json& cmd) {
    const int kind =
        static_cast<int>(Automation::Integer(cmd, "kind", protocol::kFirstCreditKind, protocol::kLastCreditKind));
    const int other = cmd.contains("other") ? static_cast<int>(Automation::Integer(cmd, "other", 0, 1'000'000)) : 0;
    GameMgr& g = liveController();
    if (protocol::IsGold(kind)) g.AddGold(kind, nullptr, other);
    else g.AddRedpack(kind, nullptr, other);
    return Automation::Json::object();
}

// The start-up's list requests, on their own: "tiers", "lamp" (ticker records) or "sham".
Automation::Json requestCommand(const Automation::Json& cmd) {
    const std::string what = Automation::String(cmd, "what");
    GameMgr& g = liveController();
    if (what == "tiers") shell::DataModelManager::Instance().GetDataModel<MoneyDM>().RequestConfig(nullptr);
    else if (what == "lamp") g.RequestLamp(nullptr);
    else if (what == "sham") g.RequestSham(nullptr);
    else throw engine::CommandError("field 'what': expected tiers, lamp or sham");
    return Automation::Json::object();
}

Automation::Json stateCommand(const Automation::Json&) {
    GameMgr& g = liveController();
    const UserInfo& u = UserInfo::Instance();
    return Automation::Json{{"goldNum", u.goldNum},
                            {"redPackageNum", u.redPackageNum},
                            {"curLevelID", u.curLevelID},
                            {"serverVideoNum", g.serverVideoNum},
                            {"totalVideoNum", u.totalVideoNum},
                            {"canWithdrawal", g.canWithdrawal},
                            {"has200", g.dataConfig.has200},
                            {"records", g.moneyRecordList.size()}};
}

} // namespace

void RegisterAutomationCommands() {
    Automation::Register("economy.credit", creditCommand);
    Automation::Register("economy.state", stateCommand);
    Automation::Register("economy.request", requestCommand);
}

} // namespace economy
