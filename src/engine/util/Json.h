// JSON: nlohmann's tree with insertion-ordered objects (`OrderedJson`) where key order is part of
// a stored or transmitted form, and the ordinary sorted one (`Json`) elsewhere.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

} // namespace engine
