// The one place the nlohmann::json templates declared in ExternTemplates.h are generated
// (ordered_json in ExternTemplatesOrdered.cpp, so that the two compile side by side).
#include "engine/templates/ExternTemplates.h"

POPGROVE_JSON_INSTANCES(, nlohmann::json)
template class nlohmann::basic_json<>;
