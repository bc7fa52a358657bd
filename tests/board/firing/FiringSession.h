// Helpers of the specials' end-to-end tests: a layout drawn as rows of codes (top row first), the
// commands of the automation protocol, and reading the answers. Fixture catalogue
// (fixtures/catalogue.csv): 1 red, 2 yellow, 3 blue, 4 green, 5 row rocket, 6 column rocket,
// 7 bomb, 8 any-colour ball, 21 red ball, 22 yellow ball, 12 balloon, 20 two-layer balloon,
// 13/14 crate of one/two layers, 15/16 cover of one/two layers.
#pragma once

#include "app/AutomationSession.h"
#include "board/BoardScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace firing_session {

using Json = engine::OrderedJson;

inline const std::string kCatalogue = std::string(POPGROVE_SOURCE) + "/tests/board/firing/fixtures/catalogue.csv";

// A target: moves, refill code, goals as {code, count} pairs.
inline std::string Target(int moves, int refill, const std::vector<std::pair<int, int>>& goals) {
    Json keys = Json::array(), values = Json::array();
    for (auto [c, n] : goals) {
        keys.push_back(c);
        values.push_back(n);
    }
    return Json{{"limitNum", moves},
                {"randCodes", {refill}},
                {"randCodesWeight", {1}},
                {"taskCodeNum", {{"mkeys", keys}, {"mvalues", values}}}}
        .dump();
}

// A layout (see board_e2e::LayoutLoad) on this folder's fixture catalogue.
inline std::string Load(const std::vector<std::string>& rowsTopFirst, const std::string& target,
                        const Json& extra = Json::object()) {
    return board_e2e::LayoutLoad(rowsTopFirst, target, kCatalogue, extra);
}

// A uniform board of `code` with some cells replaced: {x, y, code}.
struct Put {
    int x, y;
    std::string code;
};
inline std::vector<std::string> Board(int w, int h, const std::string& code, const std::vector<Put>& puts = {}) {
    std::vector<std::vector<std::string>> grid(static_cast<std::size_t>(h),
                                               std::vector<std::string>(static_cast<std::size_t>(w), code));
    for (const Put& p : puts) grid[static_cast<std::size_t>(h - 1 - p.y)][static_cast<std::size_t>(p.x)] = p.code;
    std::vector<std::string> rows;
    for (const auto& r : grid) {
        std::string line;
        for (const auto& c : r) line += c + " ";
        rows.push_back(line);
    }
    return rows;
}

inline std::string Tap(int x, int y) { return Json{{"cmd", "tap"}, {"x", x}, {"y", y}}.dump(); }
inline std::string Tool(int kind) { return Json{{"cmd", "tool"}, {"kind", kind}}.dump(); }
inline std::string Advance(double s) { return Json{{"cmd", "advance"}, {"seconds", s}}.dump(); }
inline std::string Click(const std::string& view, const std::string& field) {
    return Json{{"cmd", "click"}, {"view", view}, {"field", field}}.dump();
}
inline std::string TextOf(const std::string& view, const std::string& field) {
    return Json{{"cmd", "text"}, {"view", view}, {"field", field}}.dump();
}
inline const std::string kSettle = R"({"cmd":"settle","max":30})";
inline const std::string kBoard = R"({"cmd":"board"})";
inline const std::string kEvents = R"({"cmd":"events"})";
inline const std::string kViews = R"({"cmd":"views"})";

// The answers of a script; `mayFail` lists commands (by index) allowed to answer ok:false.
inline std::vector<Json> Play(const std::vector<std::string>& lines, const std::vector<std::size_t>& mayFail = {},
                              const std::string& extraArgs = "") {
    const SessionResult result = RunSession(lines, extraArgs);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.answers.size(), lines.size());
    for (std::size_t i = 0; i < result.answers.size(); ++i) {
        if (std::find(mayFail.begin(), mayFail.end(), i) != mayFail.end()) continue;
        const Json& a = result.answers[i];
        EXPECT_TRUE(a.is_object() && a.value("ok", false)) << "command " << lines[i] << " answered " << a.dump();
    }
    std::vector<Json> answers = result.answers;
    answers.resize(lines.size());
    return answers;
}

// A board dump's view.
struct Dump {
    Json raw;
    Json cell(int x, int y) const {
        for (const auto& c : raw["cells"])
            if (c["x"] == x && c["y"] == y) return c;
        return Json();
    }
    Json code(int x, int y) const { return cell(x, y)["code"]; }
    int collected(int code) const {
        const std::string key = std::to_string(code);
        return raw["taskCodeNum"].contains(key) ? raw["taskCodeNum"][key].get<int>() : 0;
    }
    int count(int code) const {
        int n = 0;
        for (const auto& c : raw["cells"])
            if (c["code"] == code) ++n;
        return n;
    }
};

// The names of the bus events in an `events` answer.
inline std::vector<std::string> EventNamesOf(const Json& answer) {
    std::vector<std::string> names;
    for (const auto& e : answer["events"]) names.push_back(e["name"].get<std::string>());
    return names;
}

} // namespace firing_session
