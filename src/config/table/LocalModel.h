// A configuration table: every record of one table file in file order, plus a map from key to
// record. Loaded once, synchronously, when the table object is built; kept for the process.
//
// Failure policy: a missing, empty, truncated or malformed file never throws to the caller. The
// loader logs the fixed messages ("Config file:<path> not Find", "read resource file failed :: <path>",
// or the read error's text) and keeps the records completed before the fault.
// Depends on engine::Resources for the packaged bytes and on spdlog for the log lines.
#pragma once

#include "config/table/LocalBean.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace config {

namespace detail {
std::int32_t ReadRecordCount(std::span<const std::uint8_t> bytes);
// Reads every record of a table buffer through `builder`, handing each created record to `sink`
// in file order (also the one whose read reported failure). `path` names the table in the log.
// `bytes` nullopt or empty is the missing-file case. Returns false on any failure.
bool ReadTableRecords(const std::optional<std::vector<std::uint8_t>>& bytes, const std::string& path,
                      const BeanBuilder& builder, const std::function<void(std::unique_ptr<LocalBean>)>& sink);
std::optional<std::vector<std::uint8_t>> LoadTableResource(const std::string& path);
void LogMissingKey(const std::string& tableClass, const std::string& key);
} // namespace detail

template <class Bean, class Key>
class LocalModel {
public:
    virtual ~LocalModel() = default;
    LocalModel(const LocalModel&) = delete;
    LocalModel& operator=(const LocalModel&) = delete;

    static std::string GetDbFileName(const std::string& filename) { return "Pack/ExcelData/" + filename; }

    // Big-endian record count from bytes 0..3; throws BeanReadError on fewer than 4 bytes.
    static std::int32_t GetElementCount(std::span<const std::uint8_t> bytes) {
        return detail::ReadRecordCount(bytes);
    }

    // The record list in file order (the table's own list).
    const std::vector<std::unique_ptr<Bean>>& GetAllElement() const { return beans; }

    // The record of `key`, or nullptr after logging "<table class> find element Error key = <key>".
    const Bean* GetElementById(const Key& key) const {
        auto it = beansMap.find(key);
        if (it != beansMap.end()) return it->second;
        detail::LogMissingKey(TableClassName(), std::to_string(key));
        return nullptr;
    }

    // Packaged resource "Pack/ExcelData/<file name>"; false when it is missing or malformed.
    bool ReadFromFile() {
        const auto path = GetDbFileName(GetBuilder()->GetFilename());
        return ReadFromBytes(detail::LoadTableResource(path), path);
    }

    // The same from bytes already in hand (tools, tests, a catalogue given on the command line).
    bool ReadFromBytes(const std::optional<std::vector<std::uint8_t>>& bytes, const std::string& path) {
        const auto builder = GetBuilder();
        return detail::ReadTableRecords(bytes, path, *builder, [this](std::unique_ptr<LocalBean> raw) {
            if (auto* typed = dynamic_cast<Bean*>(raw.get())) {
                raw.release();
                beans.emplace_back(typed);
            }
        });
    }

protected:
    LocalModel() = default;

    // Called by the concrete table's constructor, once the virtual overrides are in place.
    void initialise() {
        ReadFromFile();
        ArrangeElements();
    }
    void initialiseFrom(const std::optional<std::vector<std::uint8_t>>& bytes, const std::string& path) {
        ReadFromBytes(bytes, path);
        ArrangeElements();
    }

    virtual std::unique_ptr<BeanBuilder> GetBuilder() const { return std::make_unique<Bean>(); }
    virtual Key GetBeanKey(const Bean& bean) const = 0;
    // Later records with the same key replace earlier ones in the map; both stay in the list.
    virtual void ArrangeElements() {
        beansMap.clear();
        for (const auto& bean : beans) beansMap[GetBeanKey(*bean)] = bean.get();
    }
    virtual std::string TableClassName() const = 0;

    std::vector<std::unique_ptr<Bean>> beans;
    std::unordered_map<Key, const Bean*> beansMap;
};

} // namespace config
