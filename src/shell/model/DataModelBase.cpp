/*
 * Gives data models their two data sources: config tables from the registry that created the
 * model, and the player record from the installed service link. The registry owns both models and
 * tables.
 */
#include "shell/model/DataModelBase.h"

#include "config/table/LocalModelManager.h"
#include "engine/core/Services.h"
#include "shell/model/Singleton.h"
#include "shell/model/UserRecord.h"

namespace shell {

config::LocalModelManager& DataModelBase::localModelMgr() const { return mgr->localModelMgr(); }

protocol::PlayerRecord& DataModelBase::user() const { return engine::Services::Get<UserRecord>().Get(); }

DataModelManager::DataModelManager() : localModelMgr_(std::make_unique<config::LocalModelManager>()) {}
DataModelManager::~DataModelManager() = default;

DataModelManager& DataModelManager::Instance() { return Singleton<DataModelManager>::Instance(); }

void DataModelManager::ResetForTests() {
    // Models go before the tables because they can hold pointers into table rows, as LvlDM does in
    // eleInfoDic.
    dataMDic.clear();
    localModelMgr_ = std::make_unique<config::LocalModelManager>();
}

} // namespace shell
