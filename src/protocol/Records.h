// Every wire record with its field table: configuration records and tiers (Configs.h), the player
// record and its nested records (PlayerRecord.h), request bodies and answers (Messages.h). The
// reading and writing rules are Fields.h's.
#pragma once

#include "protocol/Configs.h"
#include "protocol/Fields.h"
#include "protocol/Messages.h"
#include "protocol/PlayerRecord.h"
