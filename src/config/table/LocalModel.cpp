/*
 * Turns a table's bytes into records without knowing their kind: the builder creates each record,
 * the record reads itself and returns where the next one starts, and the sink takes ownership.
 * Read errors are caught and logged here, so records already handed over stay with the caller.
 */
#include "config/table/LocalModel.h"

#include "engine/assets/Resources.h"

#include <spdlog/spdlog.h>

namespace config::detail {

std::int32_t ReadRecordCount(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) throw BeanReadError("table shorter than its record count");
    // Each byte is widened to unsigned first; shifting a promoted int of 0x80 or more by 24 would
    // reach the sign bit.
    return static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                     (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
}

bool ReadTableRecords(const std::optional<std::vector<std::uint8_t>>& bytes, const std::string& path,
                      const BeanBuilder& builder, const std::function<void(std::unique_ptr<LocalBean>)>& sink) {
    if (!bytes || bytes->empty()) {
        spdlog::error("Config file:{} not Find", path);
        return false;
    }
    const std::span<const std::uint8_t> raw(*bytes);
    try {
        const std::int32_t count = ReadRecordCount(raw);
        // Records start right after the four count bytes.
        std::int32_t cursor = 4;
        // A count of zero or below runs no pass and leaves the table empty, which is not treated
        // as an error.
        for (std::int32_t i = 0; i < count; ++i) {
            auto bean = builder.createBean();
            LocalBean& ref = *bean;
            // A record that reports failure is kept (the loader then stops); one that throws
            // half-read is dropped, so only complete records stay.
            const std::int32_t next = ref.readFromBytes(raw, cursor);
            sink(std::move(bean));
            if (next == -1) {
                spdlog::error("read resource file failed :: {}", path);
                break;
            }
            cursor = next;
        }
    } catch (const BeanReadError& e) {
        spdlog::error("{}", e.what());
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> LoadTableResource(const std::string& path) {
    return engine::Resources::LoadBytes(path);
}

void LogMissingKey(const std::string& tableClass, const std::string& key) {
    spdlog::warn("{} find element Error key = {}", tableClass, key);
}

} // namespace config::detail
