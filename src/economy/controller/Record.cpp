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
    if (ec != std::errc() || end != last || createAt.empty()) return {};
    // Floor division keeps times before 1970 on the right second.
    std::int64_t secs = millis / 1000 - (millis % 1000 < 0 ? 1 : 0);
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    return fmt::format("{}月{}日{}时{}分", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
}

std::optional<Record> Record::FromJson(const engine::Json& j) {
    if (!j.is_object()) return std::nullopt;
    Record r;
    auto text = [&](const char* key, std::string& into) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        into = it->get<std::string>();
        return true;
    };
    if (!text("wechatName", r.wechatName) || !text("iconUrl", r.iconUrl)) return std::nullopt;
    if (auto it = j.find("createAt"); it != j.end() && !it->is_null()) {
        if (it->is_string()) r.createAt = it->get<std::string>();
        else if (it->is_number_integer()) r.createAt = it->dump();
        else return std::nullopt;
    }
    if (auto it = j.find("price"); it != j.end() && !it->is_null()) {
        if (!it->is_number()) return std::nullopt;
        r.price = it->get<double>();
    }
    if (auto it = j.find("type"); it != j.end() && !it->is_null()) {
        if (!it->is_number_integer()) return std::nullopt;
        auto v = it->get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        r.type = static_cast<int>(v);
    }
    return r;
}

} // namespace economy
