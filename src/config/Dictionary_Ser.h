// The insertion-ordered dictionary that persists as "mkeys"/"mvalues" (level goals, the player
// record): the protocol library's, since the same form travels on the wire.
#pragma once

#include "protocol/Dictionary_Ser.h"

namespace config {

using protocol::Dictionary_Ser;
using protocol::FromParallelLists;

} // namespace config
