// Level layouts as they travel in JSON: one level (`LevelData`), its cells (`LevelMapIndexInfo`),
// its goals and limits (`LevelTargetInfo`), and a block of levels (`LevelDataArray`, member "list").
//
// Parsing never throws: text that is not JSON, nests deeper than any layout does, or has a member of
// the wrong type is rejected with a message naming the member ("list[3].target.randCodes[1]: ...").
// Missing members keep their empty defaults; members that are not fields are ignored.
#pragma once

#include "config/Dictionary_Ser.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace config {

struct LevelMapIndexInfo {
    int x = 0;
    int y = 0;
    // One or more catalogue codes in decimal separated by "|"; "-1" is a hole, "0" an empty start.
    std::string code;
};

struct LevelTargetInfo {
    int limitType = 0;  // carried, not interpreted
    int limitNum = 0;   // moves allowed
    std::vector<int> randCodes;
    std::vector<int> randCodesWeight;  // parallel to randCodes
    Dictionary_Ser<int, int> taskCodeNum;  // goal code -> count to collect
    // Lengths of "mkeys" and "mvalues" as read: the parse drops surplus entries and keeps the later
    // of repeated codes, so the checks need them to see what was lost. 0 for a level built in code.
    std::size_t taskKeysRead = 0, taskValuesRead = 0;
};

struct LevelData {
    int lvl = 0;
    int sizeX = 0;
    int sizeY = 0;
    std::vector<LevelMapIndexInfo> data;
    LevelTargetInfo target;
};

struct LevelDataArray {
    std::vector<LevelData> list;
};

// Deepest nesting a layout text may have; real layouts nest four levels.
inline constexpr int maxLevelJsonDepth = 32;

std::optional<LevelData> ParseLevelData(std::string_view text, std::string& error);
std::optional<LevelDataArray> ParseLevelDataArray(std::string_view text, std::string& error);

// JSON text with the members in field order.
std::string ToJsonText(const LevelData& level, int indent = -1);
std::string ToJsonText(const LevelDataArray& block, int indent = -1);

} // namespace config
