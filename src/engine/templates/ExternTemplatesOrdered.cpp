// The one place the nlohmann::ordered_json templates declared in ExternTemplates.h are generated.
#include "engine/templates/ExternTemplates.h"

POPGROVE_JSON_INSTANCES(, nlohmann::ordered_json)
template class nlohmann::basic_json<nlohmann::ordered_map>;
