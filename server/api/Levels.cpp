/*
 * Reads a block of levels from its file on the first request and answers later ones from memory.
 */
#include "api/Levels.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

namespace popgrove::server {

std::optional<std::shared_ptr<const std::string>> LevelLibrary::block(int64_t start, int64_t end) {
    // With blocks of 20, 21 to 40 passes: 20 % 20 is 0 and 40 is 21 + 19. A range of 21 to 39 or 2
    // to 21 is refused.
    if (start < 1 || start > 1'000'000 || (start - 1) % kBlock != 0 || end != start + kBlock - 1) return std::nullopt;
    // Held during the file read too, so two first requests for a block load it once.
    std::lock_guard lock(mu_);
    auto it = cache_.find(start);
    if (it == cache_.end()) {
        std::string path = dir_ + "/lv_local_" + std::to_string(start) + "_" + std::to_string(end) + ".json";
        std::shared_ptr<const std::string> data;
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            try {
                auto j = ojson::parse(ss.str());
                if (j.is_object() && j.contains("list") && j["list"].is_array())
                    data = std::make_shared<const std::string>(j.dump());
                else spdlog::error("[levels] {} is not a level block", path);
            } catch (const std::exception& e) {
                spdlog::error("[levels] {} is not valid JSON: {}", path, e.what());
            }
        }
        // A null is kept as well: a file added or mended later is not seen while this object
        // lives.
        it = cache_.emplace(start, data).first;
    }
    if (!it->second) return std::nullopt;
    return it->second;
}

} // namespace popgrove::server
