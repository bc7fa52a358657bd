// Helpers of the board's end-to-end tests: the board.load command for a layout drawn as text, the
// other board commands, and a script run whose answers must all be ok.
#pragma once

#include "app/AutomationSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace board_e2e {

using Json = engine::OrderedJson;

inline const std::string kCatalogue = std::string(POPGROVE_SOURCE) + "/tests/board/fixtures/catalogue.csv";

// A board.load command of a layout: `rows` top first, cells separated by spaces ("-1" a hole, "1|16" a
// block under a cover), on `catalogue`, with `extra`'s members added to the command.
inline std::string LayoutLoad(const std::vector<std::string>& rowsTopFirst, const std::string& target,
                              const std::string& catalogue, const Json& extra = Json::object()) {
    Json data = Json::array();
    const int height = static_cast<int>(rowsTopFirst.size());
    int width = 0;
    for (int r = 0; r < height; ++r) {
        std::vector<std::string> cells;
        std::string cell;
        for (char c : rowsTopFirst[r] + " ") {
            if (c == ' ') {
                if (!cell.empty()) cells.push_back(cell);
                cell.clear();
            } else {
                cell.push_back(c);
            }
        }
        width = static_cast<int>(cells.size());
        for (int x = 0; x < width; ++x) data.push_back({{"x", x}, {"y", height - 1 - r}, {"code", cells[x]}});
    }
    Json level = {{"lvl", 10}, {"sizeX", width}, {"sizeY", height}, {"data", data}, {"target", Json::parse(target)}};
    Json cmd = {{"cmd", "board.load"}, {"level", level}, {"catalogue", catalogue}, {"levelNumber", 10}};
    for (const auto& [k, v] : extra.items()) cmd[k] = v;
    return cmd.dump();
}

// A layout on this folder's fixture catalogue; `extra` is a JSON object's text.
inline std::string Load(const std::vector<std::string>& rowsTopFirst, const std::string& target,
                        const std::string& extra = "") {
    return LayoutLoad(rowsTopFirst, target, kCatalogue, extra.empty() ? Json::object() : Json::parse(extra));
}

// A target that counts nothing the boards here hold, so a level never ends on its own.
inline const char* kNoGoal =
    R"({"limitNum":20,"randCodes":[3],"randCodesWeight":[1],"taskCodeNum":{"mkeys":[18],"mvalues":[9]}})";

inline std::string Tap(int x, int y) { return Json{{"cmd", "tap"}, {"x", x}, {"y", y}}.dump(); }
inline const std::string kSettle = R"({"cmd":"settle","max":20})";
inline const std::string kBoard = R"({"cmd":"board"})";
inline std::string Advance(double s) { return Json{{"cmd", "advance"}, {"seconds", s}}.dump(); }

struct Dump {
    Json raw;
    const Json& cell(int x, int y) const {
        for (const auto& c : raw["cells"])
            if (c["x"] == x && c["y"] == y) return c;
        static const Json none;
        return none;
    }
    Json code(int x, int y) const { return cell(x, y)["code"]; }
    Json up(int x, int y) const { return cell(x, y)["up"]; }
};

// Runs the script; every answer must be ok. Returns the board dumps in order.
inline std::vector<Dump> Play(const std::vector<std::string>& lines, std::vector<Json>* all = nullptr,
                              const std::string& extraArgs = "") {
    const SessionResult result = RunSession(lines, extraArgs);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.answers.size(), lines.size());
    std::vector<Dump> dumps;
    for (std::size_t i = 0; i < result.answers.size(); ++i) {
        const Json& a = result.answers[i];
        EXPECT_TRUE(a.is_object() && a.value("ok", false)) << "command " << lines[i] << " answered " << a.dump();
        if (a.is_object() && a.contains("cells")) dumps.push_back({a});
        if (all) all->push_back(a);
    }
    return dumps;
}

} // namespace board_e2e
