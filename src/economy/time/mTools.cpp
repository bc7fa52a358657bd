#include "economy/time/mTools.h"

#include <chrono>
#include <ctime>

namespace economy {

namespace {
const DateTime kUnixEpoch = DateTime::FromParts(1970, 1, 1);
} // namespace

DateTime mTools::GetTimeMillisToLocal(std::int64_t timeStamp) {
    namespace chr = std::chrono;
    const chr::milliseconds ms(timeStamp);
    const chr::seconds whole = chr::floor<chr::seconds>(ms);  // toward the past, also before 1970
    const std::time_t t = static_cast<std::time_t>(whole.count());
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) {
        // Beyond what the C library can represent: keep the UTC face rather than fail.
        return kUnixEpoch.AddMilliseconds(timeStamp);
    }
    return DateTime::FromLocalTm(local).AddMilliseconds((ms - whole).count());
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
