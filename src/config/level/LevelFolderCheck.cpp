// The folder check of `levels check`: block names and ranges, whole blocks, no gaps, lv_0.
#include "config/level/LevelBlocks.h"
#include "config/level/LevelCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <system_error>

namespace config {
namespace {

// A file that cannot be opened gives an empty text, so the failure shows up when the caller parses
// it.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void appendAll(std::vector<std::string>& to, std::vector<std::string> from) {
    for (auto& p : from) to.push_back(std::move(p));
}

// A level that parses is counted even when its checks then find problems; one that does not parse
// is only reported.
void checkLv0(const std::filesystem::path& file, const CatalogueIndex& catalogue, FolderCheck& out) {
    std::string error;
    auto level = ParseLevelData(readText(file), error);
    if (!level) {
        out.problems.push_back(fmt::format("lv_0: {}", error));
        return;
    }
    ++out.levels;
    appendAll(out.problems, CheckLevel(*level, catalogue, "lv_0"));
}

// One "lv_local_{start}_{end}.json"; false when its name or range is not a block's.
bool checkBlockFile(const std::filesystem::path& file, const CatalogueIndex& catalogue, FolderCheck& out, int& startOut) {
    // At most nine digits per number keeps the largest value at 999999999, which fits an int, so
    // the conversions below cannot overflow.
    static const std::regex blockName(R"(lv_local_(\d{1,9})_(\d{1,9})\.json)");
    const std::string name = file.filename().string();
    std::smatch m;
    if (!std::regex_match(name, m, blockName)) {
        out.problems.push_back(fmt::format("{}: not a level block name (lv_local_{{start}}_{{end}}.json or lv_0.json)", name));
        return false;
    }
    const int start = std::stoi(m[1]);
    const int end = std::stoi(m[2]);
    // Drops the five characters of ".json", which the pattern has just proved to be there.
    const std::string key = name.substr(0, name.size() - 5);
    // The range is recomputed from the start alone and must match both numbers.
    // "lv_local_25_44.json" fails because level 25 lies in the block 21 to 40.
    const auto expected = CalStartEnd(start);
    if (expected.first != start || expected.second != end) {
        out.problems.push_back(fmt::format("{}: not a block range; level {} lies in {}", key, start, BlockKey(expected.first, expected.second)));
        return false;
    }
    // Set before the content is read: a block file that does not parse still occupies its range,
    // so the coverage check does not report it as missing too.
    startOut = start;
    std::string error;
    auto block = ParseLevelDataArray(readText(file), error);
    if (!block) {
        out.problems.push_back(fmt::format("{}: {}", key, error));
        return true;
    }
    ++out.blocks;
    out.levels += static_cast<int>(block->list.size());
    appendAll(out.problems, CheckBlock(*block, key, catalogue));
    return true;
}

// Blocks cover every level from 1 without a gap.
void checkCoverage(const std::vector<int>& starts, FolderCheck& out) {
    // Expects sorted starts without repeats. Starts 1 and 61 leave `next` at 21 when 61 arrives,
    // giving one message for levels 21 to 60 that names the first absent block, 21 to 40. Nothing
    // is expected after the last block.
    int next = 1;
    for (const int start : starts) {
        if (start != next)
            out.problems.push_back(
                fmt::format("levels {} to {}: no block ({}.json missing)", next, start - 1, BlockKey(next, next + lvl_Interal - 1)));
        next = start + lvl_Interal;
    }
}

} // namespace

std::vector<std::string> CheckBlock(const LevelDataArray& block, const std::string& key, const CatalogueIndex& catalogue) {
    std::vector<std::string> problems;
    static const std::regex blockKey(R"(lv_local_(\d{1,9})_(\d{1,9}))");
    std::smatch m;
    // A bad key ends the check at once, because the expected level numbers are counted from its
    // start. The folder check has tested the name already, but LevelLoader also calls this with
    // keys of its own.
    if (!std::regex_match(key, m, blockKey)) return {fmt::format("{}: not a level block key", key)};
    const int start = std::stoi(m[1]);
    const auto expected = CalStartEnd(start);
    if (expected.first != start || expected.second != std::stoi(m[2]))
        return {fmt::format("{}: not a block range; level {} lies in {}", key, start, BlockKey(expected.first, expected.second))};
    // A wrong count does not end the check; the levels that are there are still examined.
    if (block.list.size() != static_cast<std::size_t>(lvl_Interal))
        problems.push_back(fmt::format("{}: list: {} levels, a block holds {}", key, block.list.size(), lvl_Interal));
    for (std::size_t i = 0; i < block.list.size(); ++i) {
        const auto& level = block.list[i];
        // The position decides the number: in block 21, list[2] has to be level 23. Messages use
        // this number even when the level's own `lvl` differs.
        const int number = start + static_cast<int>(i);
        const std::string where = fmt::format("{} level {} (list[{}])", key, number, i);
        if (level.lvl != number) problems.push_back(fmt::format("{}: lvl: {}, expected {}", where, level.lvl, number));
        appendAll(problems, CheckLevel(level, catalogue, where));
    }
    return problems;
}

FolderCheck CheckLevelFolder(const std::filesystem::path& folder, const CatalogueIndex& catalogue) {
    FolderCheck out;
    // With an error code a missing or unreadable path becomes a reported problem instead of an
    // exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        out.problems.push_back(fmt::format("{}: not a folder", folder.string()));
        return out;
    }
    std::vector<std::filesystem::path> files;
    // Looks at the folder itself, not at subfolders. The test is on the last extension, so a block
    // set aside as ".json.rejected" is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    bool haveLv0 = false;
    std::vector<int> starts;
    for (const auto& file : files) {
        if (file.filename() == "lv_0.json") {
            haveLv0 = true;
            checkLv0(file, catalogue, out);
        } else if (int start = 0; checkBlockFile(file, catalogue, out, start)) {
            starts.push_back(start);
        }
    }
    if (!haveLv0) out.problems.push_back("lv_0.json: missing (the built-in last-resort layout)");
    if (starts.empty()) out.problems.push_back(fmt::format("{}: no level blocks", folder.string()));
    // The files were sorted as text, which puts 101 before 21, so the starts need a numeric sort.
    std::sort(starts.begin(), starts.end());
    // "lv_local_1_20.json" and "lv_local_01_20.json" both give start 1. Left in, the second would
    // make the coverage check report a gap of levels 21 to 0.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    checkCoverage(starts, out);
    return out;
}

} // namespace config
