#include "economy/time/mTools.h"

#include <ctime>

namespace economy {

namespace {
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
} // namespace

DateTime mTools::GetTimeMillisToLocal(std::int64_t timeStamp) {
    const std::int64_t seconds = floorDivide(timeStamp, 1000);
    const std::int64_t ms = timeStamp - seconds * 1000;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) {
        // Beyond what the C library can represent: keep the UTC face rather than fail.
        return DateTime::FromParts(1970, 1, 1).AddMilliseconds(timeStamp);
    }
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec)
        .AddMilliseconds(ms);
}

std::int64_t mTools::ConvertDateTime(DateTime time) {
    std::tm local{};
    local.tm_year = time.Year() - 1900;
    local.tm_mon = time.Month() - 1;
    local.tm_mday = time.Day();
    local.tm_hour = time.Hour();
    local.tm_min = time.Minute();
    local.tm_sec = time.Second();
    local.tm_isdst = -1;
    const std::time_t t = ::mktime(&local);
    return static_cast<std::int64_t>(t) * 1000 + time.Millisecond();
}

} // namespace economy
