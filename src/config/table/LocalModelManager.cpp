/*
 * Builds each table when it is first asked for and returns that same object afterwards; a null
 * pointer marks a table not yet built. Nothing here locks, so first requests must not run
 * concurrently.
 */
#include "config/table/LocalModelManager.h"

namespace config {

ElementInfo_GeneralModel& LocalModelManager::GetElementInfo_GeneralModelInstance() {
    if (!ElementInfo_GeneralModelInstance) ElementInfo_GeneralModelInstance = std::make_unique<ElementInfo_GeneralModel>();
    return *ElementInfo_GeneralModelInstance;
}

Level_GeneralModel& LocalModelManager::GetLevel_GeneralModelInstance() {
    if (!Level_GeneralModelInstance) Level_GeneralModelInstance = std::make_unique<Level_GeneralModel>();
    return *Level_GeneralModelInstance;
}

// Destroys the model held before, so references and row pointers taken from it dangle. Passing
// null makes the next request build the packaged table.
void LocalModelManager::SetElementInfo_GeneralModelInstance(std::unique_ptr<ElementInfo_GeneralModel> model) {
    ElementInfo_GeneralModelInstance = std::move(model);
}

} // namespace config
