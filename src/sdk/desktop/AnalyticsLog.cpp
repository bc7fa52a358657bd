#include "sdk/desktop/AnalyticsLog.h"

#include "engine/storage/Paths.h"

#include <spdlog/spdlog.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sdk {

std::filesystem::path AnalyticsLog::File() { return engine::Paths::DataDir() / "analytics.jsonl"; }

bool AnalyticsLog::Append(const engine::OrderedJson& record) {
    engine::OrderedJson line;
    line["ts"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    for (const auto& [key, value] : record.items()) line[key] = value;
    // Invalid UTF-8 from a caller is replaced rather than failing the whole line.
    const std::string text = line.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace) + "\n";

    const auto file = File();
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        spdlog::warn("[sdk] analytics line dropped: cannot open {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            spdlog::warn("[sdk] analytics line not written to {}: {}", file.string(), std::strerror(errno));
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return ok;
}

} // namespace sdk
