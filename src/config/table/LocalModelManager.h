// Owner of the configuration tables: at most one facade per table, created (and so loaded) on the
// first request and kept for the process. One instance exists, owned by the data-model registry.
#pragma once

#include "config/table/TableModels.h"

#include <memory>

namespace config {

class LocalModelManager {
public:
    ElementInfo_GeneralModel& GetElementInfo_GeneralModelInstance();
    Level_GeneralModel& GetLevel_GeneralModelInstance();

    // Installs a catalogue built elsewhere (a table given on the command line, tests) before the
    // first request; it then serves every later request.
    void SetElementInfo_GeneralModelInstance(std::unique_ptr<ElementInfo_GeneralModel> model);

private:
    std::unique_ptr<ElementInfo_GeneralModel> ElementInfo_GeneralModelInstance;
    std::unique_ptr<Level_GeneralModel> Level_GeneralModelInstance;
};

} // namespace config
