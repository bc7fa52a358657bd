/*
 * Small helpers shared by the economy's screens, wrapping the service and model lookups.
 * Configuration readers fall back to a default GameDataConfig while no game manager exists, so
 * they can be called at any time. ListField and ClearField edit the node lists on a view's root.
 */
#include "economy/views/ViewSupport.h"

#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyDM.h"
#include "economy/ports/PlayArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Layout.h"
#include "shell/model/DataModelBase.h"

namespace economy::views {

void ClickSound() {
    if (GameMgr* g = GameMgr::Instacne) g->ClickBtn();
}

void Tip(const std::string& text) { engine::Services::Get<ViewOpener>().ShowTips(text); }

void Track(const std::string& name, std::map<std::string, std::string> texts, std::map<std::string, long long> ints) {
    AnalyticsEvent event;
    event.name = name;
    event.strings = std::move(texts);
    event.ints = std::move(ints);
    engine::Services::Get<AdvertSink>().Send(event);
}

MoneyDM& Money() { return shell::DataModelManager::Instance().GetDataModel<MoneyDM>(); }

PlayArea& Play() { return engine::Services::Get<PlayArea>(); }

int RedpackMode() {
    return GameMgr::Instacne ? GameMgr::Instacne->dataConfig.isChangeRedpackWithdrawal
                             : GameDataConfig{}.isChangeRedpackWithdrawal;
}

// Replaces the first "{0}" only, and returns the text unchanged if there is none: "need {0} more"
// with "5" gives "need 5 more".
std::string Arg(std::string format, const std::string& value) {
    if (auto pos = format.find("{0}"); pos != std::string::npos) format.replace(pos, 3, value);
    return format;
}

// A configured value of 0 or below is replaced by the default.
int MoneyP() {
    const int p = GameMgr::Instacne ? GameMgr::Instacne->dataConfig.moneyP : GameDataConfig{}.moneyP;
    return p > 0 ? p : GameDataConfig{}.moneyP;
}

// Does nothing when the root is null or carries no LayoutFields; otherwise the node is appended,
// so call order sets its index.
void ListField(engine::GameObject* viewRoot, const std::string& field, engine::GameObject* node) {
    if (auto* fields = viewRoot ? viewRoot->GetComponent<engine::LayoutFields>() : nullptr)
        fields->nodes[field].emplace_back(node);
}

void ClearField(engine::GameObject* viewRoot, const std::string& field) {
    if (auto* fields = viewRoot ? viewRoot->GetComponent<engine::LayoutFields>() : nullptr) fields->nodes.erase(field);
}

} // namespace economy::views
