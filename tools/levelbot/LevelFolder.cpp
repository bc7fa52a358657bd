/*
 * Gathers the level blocks of one folder into a single list sorted by level number, passing over
 * other files and adding a message to the caller's list for a block that does not parse.
 */
#include "levelbot/LevelFolder.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace levelbot {

std::vector<NumberedLevel> LoadLevelFolder(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    std::vector<NumberedLevel> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        errors.push_back(fmt::format("{}: {}", folder.string(), ec.message()));
        return out;
    }
    // The whole name has to match, so lv_0.json is passed over without an error. Six digits at
    // most keep std::stoi within the range of int.
    static const std::regex kName(R"(lv_local_(\d{1,6})_(\d{1,6})\.json)");
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, kName)) continue;
        const int start = std::stoi(m[1].str());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto block = config::ParseLevelDataArray(text.str(), error);
        if (!block) {
            errors.push_back(fmt::format("{}: {}", name, error));
            continue;
        }
        // In lv_local_21_40.json the record at index 2 becomes level 23.
        for (std::size_t i = 0; i < block->list.size(); ++i)
            out.push_back({start + static_cast<int>(i), entry.path().stem().string(), std::move(block->list[i])});
    }
    // Directory iteration has no defined order, so level order has to be made here.
    std::sort(out.begin(), out.end(), [](const NumberedLevel& a, const NumberedLevel& b) { return a.number < b.number; });
    return out;
}

} // namespace levelbot
