// Record: one entry of the withdrawal ticker (another player's withdrawal) as the ticker answer
// delivers it. `createAt` stays the server's text of epoch milliseconds; GetTimeDesc renders it
// on the device's clock (a display, not a day rule).
#pragma once

#include "engine/util/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace economy {

struct Record {
    std::string wechatName;
    double price = 0;       // yuan
    std::string createAt;   // ms since the epoch, as text
    std::int32_t type = 0;
    std::string iconUrl;

    // "{month}月{day}日{hour}时{minute}分" in local time; empty when createAt is not an integer.
    std::string GetTimeDesc() const;

    // From one answer element: absent members keep their defaults, a member of the wrong type
    // gives nullopt. `createAt` may also arrive as a JSON integer.
    static std::optional<Record> FromJson(const engine::Json& j);
};

} // namespace economy
