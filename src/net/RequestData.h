#pragma once
// The request records of the server messages; their wire forms and key order are the protocol
// library's. The identity fields of the encrypted bodies are not part of these records: the
// messages take them from WWWMgr::Identity() at send time.

#include "engine/util/Json.h"
#include "net/WWWBase.h"
#include "protocol/Messages.h"

#include <optional>
#include <string>

namespace net {

// Login: filled by the message itself from the identity; no caller record.
struct RequestData_Login : WWWRequestDataBase, protocol::LoginRequest {};

// Save: `dataJson` (the changed members with uid and appVersion) is the whole body.
struct RequestData_SaveData : WWWRequestDataBase {
    std::string dataJson;
};

// Add coin: the credit kind 1..9 and its extra object (absent for kinds 8 and 9).
struct RequestData_AddCoin : WWWRequestDataBase {
    int type = 0;
    std::optional<engine::OrderedJson> json;
};

// Withdrawal: tier id, tier kind (0 gold, 1 coupons) and the configuration variant.
struct RequestData_Withdrawal : WWWRequestDataBase {
    int id = 0;
    int type = 0;
    std::string game_version;
};

// Level layouts of [startVal, endVal].
struct RequestData_Level : WWWRequestDataBase, protocol::LevelRequest {};

} // namespace net
