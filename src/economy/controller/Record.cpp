/*
 * Renders a ticker entry's epoch milliseconds as local time and builds such entries from JSON,
 * giving an empty result for malformed input.
 */
#include "economy/controller/Record.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <ctime>

namespace economy {

std::string Record::GetTimeDesc() const {
    std::int64_t millis = 0;
    const char* first = createAt.data();
    const char* last = first + createAt.size();
    auto [end, ec] = std::from_chars(first, last, millis);
    // Text with a tail, such as "12ab", stops the parse before `last` and is refused.
    if (ec != std::errc() || end != last || createAt.empty()) return {};
    // Floor division keeps times before 1970 on the right second.
    std::int64_t secs = millis / 1000 - (millis % 1000 < 0 ? 1 : 0);
    // For -1500 ms the line above gives -1 - 1 = -2.
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    return fmt::format("{}月{}日{}时{}分", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
}

std::optional<Record> Record::FromJson(const engine::Json& j) {
    Record r;
    try {
        protocol::ReadOver(j, static_cast<protocol::Record&>(r));
    } catch (const protocol::WireError&) {
        return std::nullopt;
    }
    return r;
}

} // namespace economy
