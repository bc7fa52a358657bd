#include "economy/config/TierConfigs.h"

namespace economy {

std::vector<FalseConfig> FalseConfigListFromJson(const engine::Json& j) { return protocol::ReadList<FalseConfig>(j); }

} // namespace economy
