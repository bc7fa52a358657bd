// The numbered levels of a folder of level blocks ("lv_local_{start}_{end}.json": record i is level
// start + i), in level order. Unreadable blocks are reported and skipped.
#pragma once

#include "config/level/LevelData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace levelbot {

struct NumberedLevel {
    int number = 0;
    std::string block;  // the block's file name without ".json"
    config::LevelData data;
};

std::vector<NumberedLevel> LoadLevelFolder(const std::filesystem::path& folder, std::vector<std::string>& errors);

} // namespace levelbot
