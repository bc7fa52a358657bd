// The two tuning records that arrive with the login answer: game tuning (GameDataConfig, the
// answer's "gameDataConfig") and advert tuning (GameADConfig, "gameConfig"). Each is replaced whole;
// the built-in defaults apply until then. The records, their defaults and their wire form are the
// protocol library's.
#pragma once

#include "protocol/Configs.h"

namespace economy {

using protocol::GameADConfig;
using protocol::GameDataConfig;

} // namespace economy
