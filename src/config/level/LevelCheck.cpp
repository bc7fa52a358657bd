#include "config/level/LevelCheck.h"

#include "config/level/LevelBlocks.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <system_error>

namespace config {
namespace {

bool isSpecialOrObstacle(const std::string& t) {
    return t == "h" || t == "v" || t == "e" || t == "j" || t == "qq" || t == "qp" || t == "wood" || t == "yz";
}

// A layout piece the board can parse: an optional minus sign and decimal digits within int range.
bool parsePiece(const std::string& piece, int& out) {
    if (piece.empty()) return false;
    const char* b = piece.data();
    const char* e = b + piece.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

std::vector<std::string> splitPieces(const std::string& code) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const auto bar = code.find('|', from);
        out.push_back(code.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return out;
}

} // namespace

CatalogueIndex::CatalogueIndex(const std::vector<const ElementInfo_General*>& r) : rows(r) {
    for (const auto* row : rows) byCode[row->Code] = row;
}

const ElementInfo_General* CatalogueIndex::Find(int code) const {
    auto it = byCode.find(code);
    return it == byCode.end() ? nullptr : it->second;
}

std::vector<int> CatalogueIndex::Chain(int code) const {
    std::vector<int> out;
    for (const auto* row = Find(code); row; row = row->UpperCode ? Find(row->UpperCode) : nullptr) {
        if (std::find(out.begin(), out.end(), row->Code) != out.end()) break;
        out.push_back(row->Code);
    }
    return out;
}

int CatalogueIndex::ColourBallOf(int blockCode) const {
    for (const auto* row : rows)
        if (row->EleType == "j" && row->ConnectCode == blockCode) return row->Code;
    return 8;
}

std::vector<std::string> CheckCatalogue(const CatalogueIndex& catalogue) {
    std::vector<std::string> problems;
    std::map<int, int> ids, codes;
    for (const auto* row : catalogue.Rows()) {
        const std::string at = "catalogue ID " + std::to_string(row->ID) + " (code " + std::to_string(row->Code) + "): ";
        if (++ids[row->ID] == 2) problems.push_back(at + "ID used by more than one row");
        if (++codes[row->Code] == 2) problems.push_back(at + "code used by more than one row");
        if (row->Code <= 0) problems.push_back(at + "codes must be positive (0 and -1 have fixed meanings in layouts)");
        if (row->ResName.empty()) problems.push_back(at + "ResName is empty: the element can never be placed");
        if (row->EleType.empty()) problems.push_back(at + "EleType is empty");
        if (row->UpperCode != 0) {
            if (!catalogue.Find(row->UpperCode)) {
                problems.push_back(at + "UpperCode " + std::to_string(row->UpperCode) + " has no row");
            } else {
                const auto chain = catalogue.Chain(row->Code);
                const auto* last = catalogue.Find(chain.back());
                if (last && last->UpperCode != 0 && catalogue.Find(last->UpperCode)) problems.push_back(at + "UpperCode chain loops back on itself");
            }
            if (!isSpecialOrObstacle(row->EleType))
                problems.push_back(at + "an ordinary block must have UpperCode 0 (a merging group would keep it)");
        }
    }
    auto expectType = [&](int code, std::initializer_list<const char*> types, const char* role) {
        const auto* row = catalogue.Find(code);
        if (!row) {
            problems.push_back("catalogue: code " + std::to_string(code) + " (" + role + ") is missing");
            return;
        }
        if (std::none_of(types.begin(), types.end(), [&](const char* t) { return row->EleType == t; }))
            problems.push_back("catalogue: code " + std::to_string(code) + " must be the " + role + ", has type \"" +
                               row->EleType + "\"");
    };
    expectType(5, {"h", "v"}, "first rocket");
    expectType(6, {"h", "v"}, "second rocket");
    expectType(7, {"e"}, "bomb");
    expectType(8, {"j"}, "fallback colour ball");
    const auto* r5 = catalogue.Find(5);
    const auto* r6 = catalogue.Find(6);
    if (r5 && r6 && r5->EleType == r6->EleType)
        problems.push_back("catalogue: codes 5 and 6 must be one row rocket \"h\" and one column rocket \"v\"");
    return problems;
}

std::vector<std::string> CheckLevel(const LevelData& level, const CatalogueIndex& catalogue, const std::string& where) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& field, const std::string& what) {
        problems.push_back(where + ": " + (field.empty() ? "" : field + ": ") + what);
    };

    const bool sizeOk = level.sizeX >= 1 && level.sizeX <= maxBoardColumns && level.sizeY >= 1 && level.sizeY <= maxBoardRows;
    if (!sizeOk)
        problem("sizeX/sizeY", std::to_string(level.sizeX) + " x " + std::to_string(level.sizeY) + " does not fit 1..." +
                                   std::to_string(maxBoardColumns) + " columns and 1..." + std::to_string(maxBoardRows) + " rows");

    // Per cell: the code text, what it places, and whether it exists.
    std::map<std::pair<int, int>, std::size_t> seen;
    std::map<std::pair<int, int>, bool> holes;
    std::map<int, int> placedCounts;  // code -> elements placed
    std::vector<std::pair<int, int>> ducks;
    for (std::size_t i = 0; i < level.data.size(); ++i) {
        const auto& cell = level.data[i];
        const std::string field = "data[" + std::to_string(i) + "]";
        if (sizeOk && (cell.x < 0 || cell.x >= level.sizeX || cell.y < 0 || cell.y >= level.sizeY)) {
            problem(field, "cell (" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ") lies outside the board");
            continue;
        }
        const auto xy = std::make_pair(cell.x, cell.y);
        if (auto [it, fresh] = seen.emplace(xy, i); !fresh)
            problem(field, "cell (" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ") is listed again (first in data[" +
                               std::to_string(it->second) + "]); only the last entry counts");
        holes[xy] = cell.code == "-1";
        if (cell.code.empty()) {
            problem(field + ".code", "empty code text");
            continue;
        }
        int elementSlot = 0, coverSlot = 0;
        for (const auto& piece : splitPieces(cell.code)) {
            int code = 0;
            if (!parsePiece(piece, code)) {
                problem(field + ".code", "\"" + piece + "\" in \"" + cell.code + "\" is not a decimal code");
                continue;
            }
            if (code == 0) continue;
            if (code == -1) {
                if (cell.code != "-1") problem(field + ".code", "-1 (no cell) must stand alone, not in \"" + cell.code + "\"");
                continue;
            }
            const auto* row = catalogue.Find(code);
            if (!row) {
                problem(field + ".code", "code " + std::to_string(code) + " is not in the element catalogue");
                continue;
            }
            if (row->EleType == "qp") ++coverSlot;
            else ++elementSlot;
            ++placedCounts[code];
            if (row->EleType == "yz") ducks.push_back(xy);
        }
        if (elementSlot > 1) problem(field + ".code", "\"" + cell.code + "\" places several elements in one cell; only the last stays");
        if (coverSlot > 1) problem(field + ".code", "\"" + cell.code + "\" places several covers in one cell; only the last stays");
    }

    bool anyCell = false;
    if (sizeOk) {
        for (int x = 0; x < level.sizeX && !anyCell; ++x)
            for (int y = 0; y < level.sizeY && !anyCell; ++y) anyCell = !holes[{x, y}];
        if (!anyCell) problem("data", "every cell is a hole");
        for (const auto& [x, y] : ducks) {
            int lowest = 0;
            while (lowest < level.sizeY && holes[{x, lowest}]) ++lowest;
            if (y == lowest)
                problem("data", "the duck at (" + std::to_string(x) + "," + std::to_string(y) +
                                    ") starts in its column's lowest cell: it never drops, so it is never collected");
        }
    }

    const auto& t = level.target;
    if (t.limitNum < 1) problem("target.limitNum", std::to_string(t.limitNum) + " moves: a level needs at least one");
    if (t.randCodes.empty()) problem("target.randCodes", "no refill codes");
    if (t.randCodes.size() != t.randCodesWeight.size())
        problem("target.randCodesWeight", std::to_string(t.randCodesWeight.size()) + " weights for " +
                                              std::to_string(t.randCodes.size()) + " refill codes");
    long long weightSum = 0;
    for (std::size_t i = 0; i < t.randCodesWeight.size(); ++i) {
        if (t.randCodesWeight[i] < 0) problem("target.randCodesWeight[" + std::to_string(i) + "]", "negative weight");
        else weightSum += t.randCodesWeight[i];
    }
    if (!t.randCodesWeight.empty() && weightSum == 0) problem("target.randCodesWeight", "all weights are 0");
    if (weightSum > 0x7fffffff) problem("target.randCodesWeight", "weights add up beyond a 32-bit integer");

    // Codes that keep coming: refills, what they turn into, and the specials their groups make.
    std::set<int> unlimited;
    for (std::size_t i = 0; i < t.randCodes.size(); ++i) {
        const int code = t.randCodes[i];
        const auto* row = catalogue.Find(code);
        const std::string field = "target.randCodes[" + std::to_string(i) + "]";
        if (!row) {
            problem(field, "code " + std::to_string(code) + " is not in the element catalogue");
            continue;
        }
        if (row->EleType == "qp") problem(field, "a cover (" + std::to_string(code) + ") cannot refill a cell");
        const bool weighted = i < t.randCodesWeight.size() && t.randCodesWeight[i] > 0;
        if (!weighted) continue;
        for (int c : catalogue.Chain(code)) unlimited.insert(c);
        if (!isSpecialOrObstacle(row->EleType)) {
            unlimited.insert({5, 6, 7});
            unlimited.insert(catalogue.ColourBallOf(code));
        }
    }

    if (t.taskCodeNum.empty()) problem("target.taskCodeNum", "no goals: the level is won before the first move");
    int goalIndex = 0;
    for (const auto& [code, count] : t.taskCodeNum) {
        const std::string field = "target.taskCodeNum[" + std::to_string(goalIndex++) + "]";
        if (count <= 0) problem(field, "goal count " + std::to_string(count) + " for code " + std::to_string(code));
        if (!catalogue.Find(code)) {
            problem(field, "goal code " + std::to_string(code) + " is not in the element catalogue");
            continue;
        }
        if (unlimited.count(code)) continue;
        int available = 0;
        for (const auto& [placed, n] : placedCounts) {
            const auto chain = catalogue.Chain(placed);
            if (std::find(chain.begin(), chain.end(), code) != chain.end()) available += n;
        }
        if (available == 0) problem(field, "goal code " + std::to_string(code) + " never appears: not placed, not refilled");
        else if (available < count)
            problem(field, "goal of " + std::to_string(count) + " for code " + std::to_string(code) + " but only " +
                               std::to_string(available) + " can appear");
    }
    return problems;
}

FolderCheck CheckLevelFolder(const std::filesystem::path& folder, const CatalogueIndex& catalogue) {
    FolderCheck out;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        out.problems.push_back(folder.string() + ": not a folder");
        return out;
    }
    auto readText = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };

    static const std::regex blockName(R"(lv_local_(\d{1,9})_(\d{1,9})\.json)");
    std::map<int, std::filesystem::path> blocks;  // start -> file
    bool haveLv0 = false;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    for (const auto& file : files) {
        const std::string name = file.filename().string();
        if (name == "lv_0.json") {
            haveLv0 = true;
            std::string error;
            auto level = ParseLevelData(readText(file), error);
            if (!level) {
                out.problems.push_back("lv_0: " + error);
                continue;
            }
            ++out.levels;
            for (auto& p : CheckLevel(*level, catalogue, "lv_0")) out.problems.push_back(std::move(p));
            continue;
        }
        std::smatch m;
        if (!std::regex_match(name, m, blockName)) {
            out.problems.push_back(name + ": not a level block name (lv_local_{start}_{end}.json or lv_0.json)");
            continue;
        }
        const int start = std::stoi(m[1]);
        const int end = std::stoi(m[2]);
        const std::string key = name.substr(0, name.size() - 5);
        const auto expected = CalStartEnd(start);
        if (expected.first != start || expected.second != end) {
            out.problems.push_back(key + ": not a block range; level " + std::to_string(start) + " lies in " +
                                   BlockKey(expected.first, expected.second));
            continue;
        }
        blocks[start] = file;
        std::string error;
        auto block = ParseLevelDataArray(readText(file), error);
        if (!block) {
            out.problems.push_back(key + ": " + error);
            continue;
        }
        ++out.blocks;
        if (block->list.size() != static_cast<std::size_t>(lvl_Interal))
            out.problems.push_back(key + ": list: " + std::to_string(block->list.size()) + " levels, a block holds " +
                                   std::to_string(lvl_Interal));
        for (std::size_t i = 0; i < block->list.size(); ++i) {
            const auto& level = block->list[i];
            const int number = start + static_cast<int>(i);
            const std::string where = key + " level " + std::to_string(number) + " (list[" + std::to_string(i) + "])";
            ++out.levels;
            if (level.lvl != number)
                out.problems.push_back(where + ": lvl: " + std::to_string(level.lvl) + ", expected " + std::to_string(number));
            for (auto& p : CheckLevel(level, catalogue, where)) out.problems.push_back(std::move(p));
        }
    }
    if (!haveLv0) out.problems.push_back("lv_0.json: missing (the built-in last-resort layout)");
    if (blocks.empty()) out.problems.push_back(folder.string() + ": no level blocks");
    int next = 1;
    for (const auto& [start, file] : blocks) {
        if (start != next)
            out.problems.push_back("levels " + std::to_string(next) + " to " + std::to_string(start - 1) + ": no block (" +
                                   BlockKey(next, next + lvl_Interal - 1) + ".json missing)");
        next = start + lvl_Interal;
    }
    return out;
}

} // namespace config
