#include "net/Record.h"

#include <charconv>
#include <cstdint>
#include <ctime>

namespace net {

std::string Record::GetTimeDesc() const {
    std::int64_t millis = 0;
    const char* first = createAt.data();
    const char* last = first + createAt.size();
    auto [end, ec] = std::from_chars(first, last, millis);
    if (ec != std::errc() || end != last || createAt.empty()) return {};
    // Floor division keeps times before 1970 on the right second.
    std::int64_t secs = millis / 1000 - (millis % 1000 < 0 ? 1 : 0);
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    return std::to_string(local.tm_mon + 1) + "月" + std::to_string(local.tm_mday) + "日" +
           std::to_string(local.tm_hour) + "时" + std::to_string(local.tm_min) + "分";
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

} // namespace net
