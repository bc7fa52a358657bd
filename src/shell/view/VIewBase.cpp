/*
 * Puts a view in front before its OnOpen hook runs, and runs OnClose before its object is handed
 * to Destroy.
 */
#include "shell/view/VIewBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/model/DataModelBase.h"

namespace shell {

void VIewBase::Open() {
    gameObject()->SetAsLastSibling();
    OnOpen();
}

void VIewBase::Close() {
    OnClose();
    engine::GameObject::Destroy(gameObject());
}

// typeid of *this gives the most derived class, so subclasses get their own name without
// overriding.
std::string VIewBase::GetPreName() const { return engine::DemangledName(typeid(*this).name()); }

void VIewBase::SetBtnFunc(engine::Button* btn) {
    if (btn) btn->onClick.RemoveAllListeners();
}

DataModelManager& VIewBase::dataModelMgr() const { return DataModelManager::Instance(); }

config::LocalModelManager& VIewBase::localModelMgr() const { return DataModelManager::Instance().localModelMgr(); }

} // namespace shell
