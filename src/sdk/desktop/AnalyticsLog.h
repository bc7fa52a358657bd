// The desktop host's analytics back-end: one JSON object per line appended to analytics.jsonl in
// the data folder. Each line is handed to the kernel in one write on a descriptor opened for
// appending, so nothing waits in a buffer of ours and lines written by several runs never mix.
// A line that cannot be written is logged and dropped (analytics are fire and forget).
#pragma once

#include "engine/util/Json.h"

#include <filesystem>

namespace sdk {

class AnalyticsLog {
public:
    // Adds "ts" (milliseconds since 1970, UTC) in front of the record's members.
    static bool Append(const engine::OrderedJson& record);
    static std::filesystem::path File();
};

} // namespace sdk
