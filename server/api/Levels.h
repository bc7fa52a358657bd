#pragma once
// Level blocks served by the level message: files lv_local_{start}_{end}.json of a folder, each a
// LevelDataArray object. Read on first request and kept; a file that is missing or not a JSON object
// is logged and not served. Only aligned 20-level blocks are asked for, so no request text ever
// reaches a file name.

#include "config/GameRecords.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace popgrove::server {

class LevelLibrary {
public:
    explicit LevelLibrary(std::string dir) : dir_(std::move(dir)) {}
    static constexpr int kBlock = 20;
    // nullopt for a range that is not one block or a block that has no usable file.
    std::optional<std::shared_ptr<const std::string>> block(int64_t start, int64_t end);

private:
    std::string dir_;
    std::mutex mu_;
    std::map<int64_t, std::shared_ptr<const std::string>> cache_; // start -> data text (null: absent)
};

} // namespace popgrove::server
