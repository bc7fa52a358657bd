/*
 * Reads level layouts from JSON text and writes them back. A text first becomes a JSON tree of
 * bounded depth; a Reader then walks it from block or level down to cells and goals, filling the
 * caller's structs and building the member path for messages as it descends. The first failure
 * stops the walk, and the parse functions hand back either a complete value or nothing plus the
 * error text. Writing takes the opposite path through one helper that both text functions share.
 */
#include "config/level/LevelData.h"

#include "engine/util/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace config {
namespace {

using nlohmann::json;

// One Reader serves one parse. Its methods return false once something is wrong, and callers pass
// that straight up, so an output may be half filled after a failure and must then be dropped.
struct Reader {
    std::string error;

    // Returns false so that a check can report and leave in one statement. A message already
    // recorded is kept, since the first one names the actual cause.
    bool fail(const std::string& path, const std::string& what) {
        if (error.empty()) error = path + ": " + what;
        return false;
    }

    // Takes whole numbers in either JSON form: 3 and 3.0 both give 3, while 3.5 and "3" are
    // rejected. `out` is written only on success.
    bool toInt(const json& v, const std::string& path, int& out) {
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            // An unsigned value above the int64 range wraps when read as signed:
            // 18446744073709551615 would turn into -1 and pass the range check below. Unsigned
            // numbers are therefore compared unsigned first.
            if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return fail(path, "number out of range");
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return fail(path, "number out of range");
            out = static_cast<int>(n);
            return true;
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            // The range is tested before the cast because converting a double that does not fit an
            // int is undefined behaviour.
            if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
                return fail(path, "not a whole number");
            out = static_cast<int>(d);
            return true;
        }
        return fail(path, "expected a number");
    }

    // A member that is absent or null keeps its default.
    const json* member(const json& obj, const char* name) {
        auto it = obj.find(name);
        if (it == obj.end() || it->is_null()) return nullptr;
        return &*it;
    }

    // `path` must already end in its dot, or be empty at the root, because the name is appended
    // directly. An absent member counts as success and leaves `out` alone.
    bool intMember(const json& obj, const char* name, const std::string& path, int& out) {
        const json* v = member(obj, name);
        return !v || toInt(*v, path + name, out);
    }

    // A null list counts as absent, but a null entry inside a list is an error, as are other
    // entries that are not numbers.
    bool intList(const json& obj, const char* name, const std::string& path, std::vector<int>& out) {
        const json* v = member(obj, name);
        if (!v) return true;
        if (!v->is_array()) return fail(path + name, "expected a list");
        out.reserve(v->size());
        for (std::size_t i = 0; i < v->size(); ++i) {
            int n = 0;
            if (!toInt((*v)[i], fmt::format("{}{}[{}]", path, name, i), n)) return false;
            out.push_back(n);
        }
        return true;
    }

    bool cell(const json& v, const std::string& path, LevelMapIndexInfo& out) {
        if (!v.is_object()) return fail(path, "expected an object");
        if (!intMember(v, "x", path + ".", out.x) || !intMember(v, "y", path + ".", out.y)) return false;
        // Only the type is checked here: the number 5 is rejected, the text "5" is taken. Whether
        // the pieces of the text are decimal codes is left to CheckBuildable.
        if (const json* c = member(v, "code")) {
            if (!c->is_string()) return fail(path + ".code", "expected a text");
            out.code = c->get<std::string>();
        }
        return true;
    }

    bool target(const json& v, const std::string& path, LevelTargetInfo& out) {
        if (!v.is_object()) return fail(path, "expected an object");
        const std::string p = path + ".";
        if (!intMember(v, "limitType", p, out.limitType) || !intMember(v, "limitNum", p, out.limitNum) ||
            !intList(v, "randCodes", p, out.randCodes) || !intList(v, "randCodesWeight", p, out.randCodesWeight))
            return false;
        if (const json* goals = member(v, "taskCodeNum")) {
            if (!goals->is_object()) return fail(p + "taskCodeNum", "expected an object");
            std::vector<int> keys, values;
            if (!intList(*goals, "mkeys", p + "taskCodeNum.", keys) || !intList(*goals, "mvalues", p + "taskCodeNum.", values))
                return false;
            // Pairs by position up to the shorter list. With mkeys [1,2,1] and mvalues [5,6] the
            // goals become 1 -> 5 and 2 -> 6, and the lengths recorded below are 3 and 2, which
            // still shows the lost entry.
            for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) out.taskCodeNum.Set(keys[i], values[i]);
            out.taskKeysRead = keys.size();
            out.taskValuesRead = values.size();
        }
        return true;
    }

    // An empty `path` means a bare level: its members are then named "sizeX" rather than ".sizeX",
    // and the level itself is called "level".
    bool level(const json& v, const std::string& path, LevelData& out) {
        if (!v.is_object()) return fail(path.empty() ? "level" : path, "expected an object");
        const std::string p = path.empty() ? "" : path + ".";
        if (!intMember(v, "lvl", p, out.lvl) || !intMember(v, "sizeX", p, out.sizeX) || !intMember(v, "sizeY", p, out.sizeY))
            return false;
        if (const json* cells = member(v, "data")) {
            if (!cells->is_array()) return fail(p + "data", "expected a list");
            // Sized once and filled in place, so cell i of the text stays data[i] and the index in
            // a message fits both.
            out.data.resize(cells->size());
            for (std::size_t i = 0; i < cells->size(); ++i)
                if (!cell((*cells)[i], fmt::format("{}data[{}]", p, i), out.data[i])) return false;
        }
        if (const json* t = member(v, "target"))
            if (!target(*t, p + "target", out.target)) return false;
        return true;
    }
};

std::optional<json> parseJson(std::string_view text, std::string& error) {
    json doc = engine::ParseJson(text, &error, {.maxDepth = maxLevelJsonDepth});
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

// Uses ordered_json because the plain json type sorts members by name. The two read lengths are
// not written; they describe a parse, not the layout.
nlohmann::ordered_json toJson(const LevelData& l) {
    nlohmann::ordered_json j;
    j["lvl"] = l.lvl;
    j["sizeX"] = l.sizeX;
    j["sizeY"] = l.sizeY;
    // Made an array explicitly, so a level without cells gives [] and not null.
    auto cells = nlohmann::ordered_json::array();
    for (const auto& c : l.data) cells.push_back({{"x", c.x}, {"y", c.y}, {"code", c.code}});
    j["data"] = std::move(cells);
    nlohmann::ordered_json t;
    t["limitType"] = l.target.limitType;
    t["limitNum"] = l.target.limitNum;
    t["randCodes"] = l.target.randCodes;
    t["randCodesWeight"] = l.target.randCodesWeight;
    // Filled in one loop, so equal positions belong to the same goal, which is how the reader
    // pairs them again.
    auto keys = nlohmann::ordered_json::array();
    auto values = nlohmann::ordered_json::array();
    for (const auto& [k, v] : l.target.taskCodeNum) {
        keys.push_back(k);
        values.push_back(v);
    }
    t["taskCodeNum"] = {{"mkeys", std::move(keys)}, {"mvalues", std::move(values)}};
    j["target"] = std::move(t);
    return j;
}

} // namespace

std::optional<LevelData> ParseLevelData(std::string_view text, std::string& error) {
    auto doc = parseJson(text, error);
    if (!doc) return std::nullopt;
    Reader r;
    LevelData out;
    if (!r.level(*doc, "", out)) {
        error = r.error;
        return std::nullopt;
    }
    return out;
}

std::optional<LevelDataArray> ParseLevelDataArray(std::string_view text, std::string& error) {
    auto doc = parseJson(text, error);
    if (!doc) return std::nullopt;
    Reader r;
    LevelDataArray out;
    // Looking up a member in something other than an object finds nothing, so without this test a
    // bare list would pass as an empty block.
    if (!doc->is_object()) {
        error = "block: expected an object";
        return std::nullopt;
    }
    // An object without "list" parses as a block of no levels; CheckBlock is what reports the
    // wrong count.
    if (const json* list = r.member(*doc, "list")) {
        if (!list->is_array()) {
            error = "list: expected a list";
            return std::nullopt;
        }
        out.list.resize(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!r.level((*list)[i], fmt::format("list[{}]", i), out.list[i])) {
                error = r.error;
                return std::nullopt;
            }
        }
    }
    return out;
}

// The replace handler swaps bytes that are not valid UTF-8 for the replacement character; the
// default handler would throw. A negative indent gives a single compact line.
std::string ToJsonText(const LevelData& level, int indent) { return toJson(level).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace); }

std::string ToJsonText(const LevelDataArray& block, int indent) {
    nlohmann::ordered_json j;
    auto list = nlohmann::ordered_json::array();
    for (const auto& l : block.list) list.push_back(toJson(l));
    j["list"] = std::move(list);
    return j.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace config
