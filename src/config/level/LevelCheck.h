// Checks of the element catalogue and of level layouts against it, as `popgrove-tool levels check`
// runs them in the build: codes that exist, goals that can be collected, refill weights that match
// their codes, boards that fit the screen and the frame's drawing order, complete damage chains.
// Every problem names where it is ("lv_local_21_40 level 23: data[4].code: ...").
#pragma once

#include "config/level/LevelData.h"
#include "config/table/ElementInfo_General.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace config {

// Board limits: the frame draws above elements only up to 19 rows; the camera shows 9 columns.
inline constexpr int maxBoardRows = 19;
inline constexpr int maxBoardColumns = 9;
// What the board can build at all, on either side (beyond it the frame's drawing order breaks).
inline constexpr int maxBuildableSide = 19;

class CatalogueIndex {
public:
    explicit CatalogueIndex(const std::vector<const ElementInfo_General*>& rows);
    const ElementInfo_General* Find(int code) const;
    // `code` and every code its UpperCode chain passes through (a cycle stops the walk).
    std::vector<int> Chain(int code) const;
    int ColourBallOf(int blockCode) const;
    const std::vector<const ElementInfo_General*>& Rows() const { return rows; }

private:
    std::vector<const ElementInfo_General*> rows;
    std::map<int, const ElementInfo_General*> byCode;
};

// Problems of the catalogue itself (duplicates, broken chains, the fixed special codes).
std::vector<std::string> CheckCatalogue(const CatalogueIndex& catalogue);

// Problems of one level; `where` prefixes each message.
std::vector<std::string> CheckLevel(const LevelData& level, const CatalogueIndex& catalogue, const std::string& where);

// What keeps the board from building a level at all: a side outside 1...maxBuildableSide, a code
// piece that is not a whole decimal number. Needs no catalogue; empty when the board can build it.
std::vector<std::string> CheckBuildable(const LevelData& level, const std::string& where);

// A block as `levels check` checks a block file: a full block of levels numbered from the first of
// block `key` ("lv_local_21_40"), each level checked against the catalogue. A key that names no
// block range is a problem too.
std::vector<std::string> CheckBlock(const LevelDataArray& block, const std::string& key, const CatalogueIndex& catalogue);

struct FolderCheck {
    std::vector<std::string> problems;
    int blocks = 0;
    int levels = 0;
};

// Every "lv_local_{start}_{end}.json" of the folder (a full block of 20 numbered levels each, no gaps
// from level 1) and "lv_0.json" (one bare level).
FolderCheck CheckLevelFolder(const std::filesystem::path& folder, const CatalogueIndex& catalogue);

} // namespace config
