/*
 * Looks for mistakes in the element catalogue and in levels, and returns them as readable lines
 * instead of stopping at the first. Catalogue lookups go through CatalogueIndex, whose Chain
 * follows what an element turns into. CheckLevel runs a LevelChecker: the cell pass records what
 * the board places, the refill pass returns the codes that keep coming, and the goal pass weighs
 * both against the goals. CheckBuildable is the narrower test and needs no catalogue: it looks at
 * board size and at whether cell codes can be read.
 */
#include "config/level/LevelCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <utility>

namespace config {
namespace {

// Types outside this list count as ordinary blocks: CheckCatalogue wants UpperCode 0 for them, and
// checkRefillCodes assumes that their groups make specials.
bool isSpecialOrObstacle(const std::string& t) {
    return t == "h" || t == "v" || t == "e" || t == "j" || t == "qq" || t == "qp" || t == "wood" || t == "yz";
}

// A layout piece the board can parse: an optional minus sign and decimal digits within int range.
bool parsePiece(const std::string& piece, int& out) {
    if (piece.empty()) return false;
    const char* b = piece.data();
    const char* e = b + piece.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // Both tests are needed: "5a" converts to 5 but leaves p before the end, and a number beyond
    // int sets ec. A leading plus sign or space fails as well, since from_chars accepts neither.
    return ec == std::errc() && p == e;
}

// Returns at least one piece and keeps empty ones: "5||6" gives "5", "" and "6", and an empty text
// gives one empty piece, which parsePiece then rejects.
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
    // When two rows share a code the later one is found by Find, while rows still lists both so
    // that CheckCatalogue can report the duplicate. Pointers are stored, so the rows must outlive
    // the index and none may be null.
    for (const auto* row : rows) byCode[row->Code] = row;
}

const ElementInfo_General* CatalogueIndex::Find(int code) const {
    auto it = byCode.find(code);
    return it == byCode.end() ? nullptr : it->second;
}

// Lists the code itself and then what it turns into, step by step. It ends at UpperCode 0 or at a
// code without a row, and gives an empty list for an unknown code.
std::vector<int> CatalogueIndex::Chain(int code) const {
    std::vector<int> out;
    for (const auto* row = Find(code); row; row = row->UpperCode ? Find(row->UpperCode) : nullptr) {
        // Stops a loop: with 11 leading to 12 and 12 back to 11, the result is 11, 12.
        if (std::find(out.begin(), out.end(), row->Code) != out.end()) break;
        out.push_back(row->Code);
    }
    return out;
}

int CatalogueIndex::ColourBallOf(int blockCode) const {
    for (const auto* row : rows)
        if (row->EleType == "j" && row->ConnectCode == blockCode) return row->Code;
    // No colour ball is linked to this block, so the fallback applies; CheckCatalogue demands that
    // code 8 is a row of type "j".
    return 8;
}

std::vector<std::string> CheckCatalogue(const CatalogueIndex& catalogue) {
    std::vector<std::string> problems;
    std::map<int, int> ids, codes;
    for (const auto* row : catalogue.Rows()) {
        const std::string at = fmt::format("catalogue ID {} (code {}): ", row->ID, row->Code);
        // Comparing with 2 reports a shared ID once, at its second row; a third row with it adds
        // no further line.
        if (++ids[row->ID] == 2) problems.push_back(at + "ID used by more than one row");
        if (++codes[row->Code] == 2) problems.push_back(at + "code used by more than one row");
        if (row->Code <= 0) problems.push_back(at + "codes must be positive (0 and -1 have fixed meanings in layouts)");
        if (row->ResName.empty()) problems.push_back(at + "ResName is empty: the element can never be placed");
        if (row->EleType.empty()) problems.push_back(at + "EleType is empty");
        if (row->UpperCode != 0) {
            if (!catalogue.Find(row->UpperCode)) {
                problems.push_back(fmt::format("{}UpperCode {} has no row", at, row->UpperCode));
            } else {
                const auto chain = catalogue.Chain(row->Code);
                // The chain cannot be empty here, because the row's own code is in the index and
                // comes first.
                const auto* last = catalogue.Find(chain.back());
                // A chain that ended normally has a last row with UpperCode 0 or one that leads to
                // no row. If the next row does exist, Chain must have stopped at a repeat. Rows
                // that merely lead into a loop are reported too.
                if (last && last->UpperCode != 0 && catalogue.Find(last->UpperCode)) problems.push_back(at + "UpperCode chain loops back on itself");
            }
            if (!isSpecialOrObstacle(row->EleType))
                problems.push_back(at + "an ordinary block must have UpperCode 0 (a merging group would keep it)");
        }
    }
    // Checks a code that the rules use by number; a missing row is reported once and its type is
    // then not looked at.
    auto expectType = [&](int code, std::initializer_list<const char*> types, const char* role) {
        const auto* row = catalogue.Find(code);
        if (!row) {
            problems.push_back(fmt::format("catalogue: code {} ({}) is missing", code, role));
            return;
        }
        if (std::none_of(types.begin(), types.end(), [&](const char* t) { return row->EleType == t; }))
            problems.push_back(fmt::format("catalogue: code {} must be the {}, has type \"{}\"", code, role, row->EleType));
    };
    expectType(5, {"h", "v"}, "first rocket");
    expectType(6, {"h", "v"}, "second rocket");
    expectType(7, {"e"}, "bomb");
    expectType(8, {"j"}, "fallback colour ball");
    const auto* r5 = catalogue.Find(5);
    const auto* r6 = catalogue.Find(6);
    // Each rocket may be either type on its own, so the pair is compared here; a missing row has
    // already been reported above.
    if (r5 && r6 && r5->EleType == r6->EleType)
        problems.push_back("catalogue: codes 5 and 6 must be one row rocket \"h\" and one column rocket \"v\"");
    return problems;
}

namespace {

// What the cells place, for the checks that look at the board as a whole.
struct Placement {
    // A cell absent from this map is an ordinary cell without an entry, not a hole.
    std::map<std::pair<int, int>, bool> holes;  // listed cells: true for "-1"
    std::map<int, int> counts;                  // code -> elements placed
    std::vector<std::pair<int, int>> ducks;
};

// The checks of one level; each adds its problems prefixed with `where` and the field.
class LevelChecker {
public:
    // Keeps references to all three arguments, so they must outlive the checker; CheckLevel uses
    // it within a single expression.
    LevelChecker(const LevelData& level, const CatalogueIndex& catalogue, const std::string& where)
        : level_(level), t_(level.target), catalogue_(catalogue), where_(where) {}

    // The order matters: the size verdict decides whether positions can be judged, and checkGoals
    // needs the results of both the cell pass and the refill pass.
    std::vector<std::string> Run() {
        const bool sizeOk = checkSize();
        const Placement placed = checkCells(sizeOk);
        if (sizeOk) checkBoardShape(placed);
        checkMoves();
        checkRefillWeights();
        const std::set<int> unlimited = checkRefillCodes();
        checkGoalLists();
        checkGoals(placed, unlimited);
        // The list is moved out, so a checker serves for one run.
        return std::move(problems_);
    }

private:
    template <typename... Args>
    void problem(std::string_view field, fmt::format_string<Args...> what, Args&&... args) {
        // The message is formatted first and then passed on as an argument, so braces inside a
        // quoted cell code are not read as placeholders.
        const std::string text = fmt::format(what, std::forward<Args>(args)...);
        if (field.empty()) problems_.push_back(fmt::format("{}: {}", where_, text));
        else problems_.push_back(fmt::format("{}: {}: {}", where_, field, text));
    }

    bool checkSize() {
        const bool ok = level_.sizeX >= 1 && level_.sizeX <= maxBoardColumns && level_.sizeY >= 1 && level_.sizeY <= maxBoardRows;
        if (!ok)
            problem("sizeX/sizeY", "{} x {} does not fit 1...{} columns and 1...{} rows", level_.sizeX, level_.sizeY,
                    maxBoardColumns, maxBoardRows);
        return ok;
    }

    // Per cell: inside the board, listed once, and a code text whose pieces exist.
    Placement checkCells(bool sizeOk) {
        Placement placed;
        std::map<std::pair<int, int>, std::size_t> seen;
        for (std::size_t i = 0; i < level_.data.size(); ++i) {
            const auto& cell = level_.data[i];
            const std::string field = fmt::format("data[{}]", i);
            // With a bad size there is no board to compare with, so positions are let through and
            // the cell codes are still checked. A cell outside a valid board is skipped entirely
            // and adds nothing to the counts.
            if (sizeOk && (cell.x < 0 || cell.x >= level_.sizeX || cell.y < 0 || cell.y >= level_.sizeY)) {
                problem(field, "cell ({},{}) lies outside the board", cell.x, cell.y);
                continue;
            }
            const auto xy = std::make_pair(cell.x, cell.y);
            // emplace leaves an existing entry alone, so with the same cell at data[3], data[7]
            // and data[9] both later messages name data[3].
            if (auto [it, fresh] = seen.emplace(xy, i); !fresh)
                problem(field, "cell ({},{}) is listed again (first in data[{}]); only the last entry counts", cell.x, cell.y, it->second);
            placed.holes[xy] = cell.code == "-1";
            if (cell.code.empty()) problem(field + ".code", "empty code text");
            else checkCellCode(cell, field + ".code", xy, placed);
        }
        return placed;
    }

    void checkCellCode(const LevelMapIndexInfo& cell, const std::string& field, std::pair<int, int> xy, Placement& placed) {
        // A cell has room for one element and one cover, counted apart: an element with a "qp"
        // piece passes, while two elements or two covers are reported after the loop.
        int elementSlot = 0, coverSlot = 0;
        for (const auto& piece : splitPieces(cell.code)) {
            int code = 0;
            if (!parsePiece(piece, code)) {
                problem(field, "\"{}\" in \"{}\" is not a decimal code", piece, cell.code);
                continue;
            }
            // 0 places nothing, so it needs no catalogue row and takes no slot.
            if (code == 0) continue;
            if (code == -1) {
                if (cell.code != "-1") problem(field, "-1 (no cell) must stand alone, not in \"{}\"", cell.code);
                continue;
            }
            const auto* row = catalogue_.Find(code);
            if (!row) {
                problem(field, "code {} is not in the element catalogue", code);
                continue;
            }
            if (row->EleType == "qp") ++coverSlot;
            else ++elementSlot;
            ++placed.counts[code];
            if (row->EleType == "yz") placed.ducks.push_back(xy);
        }
        if (elementSlot > 1) problem(field, "\"{}\" places several elements in one cell; only the last stays", cell.code);
        if (coverSlot > 1) problem(field, "\"{}\" places several covers in one cell; only the last stays", cell.code);
    }

    // At least one real cell, and no duck that starts where it can never drop out.
    void checkBoardShape(const Placement& placed) {
        auto hole = [&](int x, int y) {
            auto it = placed.holes.find({x, y});
            return it != placed.holes.end() && it->second;
        };
        bool anyCell = false;
        // Both loops stop at the first cell that is no hole; cells the level does not list count
        // as real ones.
        for (int x = 0; x < level_.sizeX && !anyCell; ++x)
            for (int y = 0; y < level_.sizeY && !anyCell; ++y) anyCell = !hole(x, y);
        if (!anyCell) problem("data", "every cell is a hole");
        for (const auto& [x, y] : placed.ducks) {
            // Climbs over the holes at the bottom of the column: with holes at y 0 and 1, lowest
            // becomes 2, so a duck at y 2 is reported and one at y 3 is not.
            int lowest = 0;
            while (lowest < level_.sizeY && hole(x, lowest)) ++lowest;
            if (y == lowest)
                problem("data", "the duck at ({},{}) starts in its column's lowest cell: it never drops, so it is never collected", x, y);
        }
    }

    void checkMoves() {
        if (t_.limitNum < 1) problem("target.limitNum", "{} moves: a level needs at least one", t_.limitNum);
    }

    void checkRefillWeights() {
        if (t_.randCodes.empty()) problem("target.randCodes", "no refill codes");
        if (t_.randCodes.size() != t_.randCodesWeight.size())
            problem("target.randCodesWeight", "{} weights for {} refill codes", t_.randCodesWeight.size(), t_.randCodes.size());
        // Summed in 64 bits so that large weights cannot overflow before the range check below;
        // negative weights are reported and left out.
        long long weightSum = 0;
        for (std::size_t i = 0; i < t_.randCodesWeight.size(); ++i) {
            if (t_.randCodesWeight[i] < 0) problem(fmt::format("target.randCodesWeight[{}]", i), "negative weight");
            else weightSum += t_.randCodesWeight[i];
        }
        if (!t_.randCodesWeight.empty() && weightSum == 0) problem("target.randCodesWeight", "all weights are 0");
        // RandElementCode caps the sum at this value, so the share of the weights beyond it could
        // not be drawn.
        if (weightSum > 0x7fffffff) problem("target.randCodesWeight", "weights add up beyond a 32-bit integer");
    }

    // Refill codes that exist and can refill; returns the codes that keep coming: refills, what
    // they turn into, and the specials their groups make.
    std::set<int> checkRefillCodes() {
        std::set<int> unlimited;
        for (std::size_t i = 0; i < t_.randCodes.size(); ++i) {
            const int code = t_.randCodes[i];
            const auto* row = catalogue_.Find(code);
            const std::string field = fmt::format("target.randCodes[{}]", i);
            if (!row) {
                problem(field, "code {} is not in the element catalogue", code);
                continue;
            }
            if (row->EleType == "qp") problem(field, "a cover ({}) cannot refill a cell", code);
            // A code without a weight, or with weight 0, is never drawn as a refill, so it is
            // checked for existence but does not count as unlimited.
            const bool weighted = i < t_.randCodesWeight.size() && t_.randCodesWeight[i] > 0;
            if (!weighted) continue;
            // What a refill turns into keeps coming as well, so the whole chain is added and not
            // just the code itself.
            for (int c : catalogue_.Chain(code)) unlimited.insert(c);
            if (!isSpecialOrObstacle(row->EleType)) {
                // Groups of ordinary blocks can make both rockets and the bomb, and the colour
                // ball that belongs to this block's code, or code 8 if none is linked.
                unlimited.insert({5, 6, 7});
                unlimited.insert(catalogue_.ColourBallOf(code));
            }
        }
        return unlimited;
    }

    // The goal lists as read: the parse pairs them up silently, so say what it dropped.
    void checkGoalLists() {
        const std::size_t keys = t_.taskKeysRead, values = t_.taskValuesRead;
        // Three codes with two counts make two goals, and the third code is reported as ignored.
        if (keys != values)
            problem("target.taskCodeNum", "mkeys has {} codes but mvalues {} counts: the {} past the shorter list are ignored", keys,
                    values, keys > values ? "codes" : "counts");
        // Three complete pairs that leave two dictionary entries mean that a code was repeated.
        if (std::min(keys, values) > t_.taskCodeNum.Count())
            problem("target.taskCodeNum.mkeys", "a goal code is listed more than once; only its last count stays");
    }

    void checkGoals(const Placement& placed, const std::set<int>& unlimited) {
        // AllGoalsMet returns true for an empty goal map.
        if (t_.taskCodeNum.empty()) problem("target.taskCodeNum", "no goals: the level is won before the first move");
        int goalIndex = 0;
        for (const auto& [code, count] : t_.taskCodeNum) {
            const std::string field = fmt::format("target.taskCodeNum[{}]", goalIndex++);
            if (count <= 0) problem(field, "goal count {} for code {}", count, code);
            if (!catalogue_.Find(code)) {
                problem(field, "goal code {} is not in the element catalogue", code);
                continue;
            }
            // A supply that keeps coming can meet any count, so the placed elements need not be
            // added up.
            if (unlimited.count(code)) continue;
            int available = 0;
            for (const auto& [placedCode, n] : placed.counts) {
                const auto chain = catalogue_.Chain(placedCode);
                // A placed element serves each code along its chain once. If 21 turns into 22,
                // four placed 21s and two placed 22s make six available for a goal on 22, but a
                // goal on 21 can count just the four.
                if (std::find(chain.begin(), chain.end(), code) != chain.end()) available += n;
            }
            if (available == 0) problem(field, "goal code {} never appears: not placed, not refilled", code);
            else if (available < count) problem(field, "goal of {} for code {} but only {} can appear", count, code, available);
        }
    }

    const LevelData& level_;
    const LevelTargetInfo& t_;
    const CatalogueIndex& catalogue_;
    const std::string& where_;
    std::vector<std::string> problems_;
};

} // namespace

std::vector<std::string> CheckLevel(const LevelData& level, const CatalogueIndex& catalogue, const std::string& where) {
    return LevelChecker(level, catalogue, where).Run();
}

// Judges whether a board can be set up at all, not whether the level is sound: unknown codes,
// goals and refills go unmentioned, and the size limit is maxBuildableSide instead of the column
// and row limits of CheckLevel.
std::vector<std::string> CheckBuildable(const LevelData& level, const std::string& where) {
    std::vector<std::string> problems;
    if (level.sizeX < 1 || level.sizeY < 1 || level.sizeX > maxBuildableSide || level.sizeY > maxBuildableSide)
        problems.push_back(fmt::format("{}: sizeX/sizeY: {} x {} is outside 1...{} on a side", where, level.sizeX, level.sizeY,
                                       maxBuildableSide));
    for (std::size_t i = 0; i < level.data.size(); ++i) {
        const std::string& code = level.data[i].code;
        for (const auto& piece : splitPieces(code)) {
            int value = 0;
            if (!parsePiece(piece, value)) {
                problems.push_back(fmt::format("{}: data[{}].code: \"{}\" in \"{}\" is not a decimal code", where, i, piece, code));
                // One line per cell is enough here, so the remaining pieces of a broken code text
                // are not examined.
                break;
            }
        }
    }
    return problems;
}

} // namespace config
