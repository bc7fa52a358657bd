// Record: one entry of the withdrawal ticker (another player's withdrawal) as the ticker answer
// delivers it. `createAt` stays the server's text of epoch milliseconds; GetTimeDesc renders it
// on the device's clock (a display, not a day rule).
#pragma once

#include "engine/util/Json.h"
#include "protocol/Messages.h"

#include <cstdint>
#include <optional>
#include <string>

namespace economy {

// The wire form and its reading rules are protocol::Record's.
struct Record : protocol::Record {
    // "{month}月{day}日{hour}时{minute}分" in local time; empty when createAt is not an integer.
    std::string GetTimeDesc() const;

    // From one answer element: absent members keep their defaults, a member of the wrong type
    // gives nullopt. `createAt` may also arrive as a JSON integer (not a fraction).
    static std::optional<Record> FromJson(const engine::Json& j);
};

} // namespace economy
