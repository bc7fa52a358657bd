// Conversions between the wire's time encoding (milliseconds since 1970-01-01 00:00 UTC) and local
// date-times (DateTime ticks), through the C library's zone rules (the TZ environment variable).
//
// Each instant is converted with the local offset in force at that instant, so a summer time stamp
// lands on the right hour in zones with daylight saving time.
#pragma once

#include "economy/time/DateTime.h"

#include <cstdint>

namespace economy {

struct mTools {
    // The local date-time of the instant `timeStamp` ms after the epoch.
    static DateTime GetTimeMillisToLocal(std::int64_t timeStamp);
    // The inverse: whole milliseconds from the epoch to the local date-time `time`. A local time that
    // a clock change skipped or repeated is resolved by the C library (mktime with unknown DST).
    static std::int64_t ConvertDateTime(DateTime time);
};

} // namespace economy
