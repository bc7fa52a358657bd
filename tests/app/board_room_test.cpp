// The board between the bars: on phone screens of three shapes and in a landscape window, the
// largest board keeps clear of the level screen's and the home screen's bars, a small board keeps
// the scale the screen's shape gives it, and in the orchard the home screen's side buttons keep
// clear of the watering and worm buttons. Rects come from the automation protocol (`board`'s
// `screenRect`, `fields` with `rects`), in screen pixels.
#include "AutomationSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace board_room_test {

namespace {

using Json = engine::OrderedJson;

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

Box ToBox(const Json& rect) {
    return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
}

// Overlapping by more than half a pixel both ways: rects that merely touch do not count.
bool Overlap(const Box& a, const Box& b) {
    constexpr float slack = 0.5f;
    return a.x < b.x + b.w - slack && b.x < a.x + a.w - slack && a.y < b.y + b.h - slack && b.y < a.y + a.h - slack;
}

std::string Describe(const Box& b) {
    return "[" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + ", " +
           std::to_string(b.h) + "]";
}

// A full rectangle of random blocks: every row as wide as the board.
std::string Load(int sizeX, int sizeY) {
    const Json load = {{"cmd", "board.load"},
                       {"levelNumber", 90},
                       {"redPackFuncState", false},
                       {"dataConfig", {{"has200", true}}},
                       {"level",
                        {{"lvl", 90},
                         {"sizeX", sizeX},
                         {"sizeY", sizeY},
                         {"target",
                          {{"limitNum", 30},
                           {"randCodes", {1, 2, 3}},
                           {"randCodesWeight", {10, 10, 10}},
                           {"taskCodeNum", {{"mkeys", {1}}, {"mvalues", {99}}}}}}}}};
    return load.dump();
}

std::string Fields(const std::string& view) { return R"({"cmd":"fields","view":")" + view + R"(","rects":true})"; }

// name (with "#index" for lists) -> rect of every field of a `fields` answer.
std::map<std::string, Box> Rects(const Json& answer) {
    std::map<std::string, Box> out;
    for (const auto& f : answer["fields"]) {
        if (!f.contains("rect") || f["rect"].is_null()) continue;
        std::string name = f["name"].get<std::string>();
        if (f.contains("index")) name += "#" + std::to_string(f["index"].get<int>());
        out[name] = ToBox(f["rect"]);
    }
    return out;
}

// Fields named `name` or `name#i`.
std::vector<std::pair<std::string, Box>> Named(const std::map<std::string, Box>& rects, const std::string& name) {
    std::vector<std::pair<std::string, Box>> out;
    for (const auto& [key, box] : rects)
        if (key == name || key.rfind(name + "#", 0) == 0) out.emplace_back(key, box);
    return out;
}

const std::vector<std::string> kLevelBars = {"top",       "reds",        "lampGo",      "toolGo",
                                             "btn_tools", "btn_tools_2", "btn_tools_3", "btn_Skip"};
const std::vector<std::string> kHomeBars = {"top",         "btn_garden",   "btn_sign",   "btn_spin",   "btn_friend",
                                            "btn_saveBox", "point_garden", "point_sign", "point_spin", "point_box"};
const std::vector<std::string> kSideButtons = {"btn_comb",    "btn_sign",   "btn_spin",   "btn_friend",
                                               "btn_saveBox", "point_sign", "point_spin", "point_box"};

class BoardRoom : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // A player past level 90, so that every side button of the home screen shows.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("popgrove-room-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const Json set{{"cmd", "settings.set"}, {"key", "UserData"}, {"string", R"({"curLevelID":90,"spinNum":3})"}};
        ASSERT_EQ(RunSession({set.dump(), R"({"cmd":"quit"})"}, "--data-dir " + dir_.string()).status, 0);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

} // namespace

TEST_P(BoardRoom, TheLargestBoardKeepsClearOfEveryBar) {
    const auto [width, height] = GetParam();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const auto r = RunSession(
        {Load(9, 11), R"({"cmd":"advance","seconds":0.5})", R"({"cmd":"board"})", Fields("LevelView"),
         Fields("MainView"), Load(6, 6), R"({"cmd":"board"})", R"({"cmd":"garden.enter"})",
         R"({"cmd":"advance","seconds":1})", Fields("MainView"), Fields("GardenView"), R"({"cmd":"quit"})"},
        "--data-dir " + dir_.string() + " --width " + std::to_string(width) + " --height " + std::to_string(height));
    ASSERT_EQ(r.status, 0) << size;
    ASSERT_EQ(r.answers.size(), 12u) << size;
    for (const auto& a : r.answers) ASSERT_EQ(a["ok"], true) << size << ": " << a.dump();

    const Box board = ToBox(r.answers[2]["screenRect"]);
    const auto level = Rects(r.answers[3]), home = Rects(r.answers[4]);
    for (const auto& [bars, rects] : {std::pair{&kLevelBars, &level}, std::pair{&kHomeBars, &home}}) {
        for (const std::string& name : *bars) {
            const auto found = Named(*rects, name);
            EXPECT_FALSE(found.empty()) << size << ": no rect for " << name;
            for (const auto& [key, box] : found)
                EXPECT_FALSE(Overlap(board, box))
                    << size << ": the 9 x 11 board " << Describe(board) << " meets " << key << " " << Describe(box);
        }
    }
    // Whole on the screen, and inside the portrait frame the home screen's top bar spans.
    const Box frame = home.at("top");
    EXPECT_GE(board.y, 0) << size;
    EXPECT_LE(board.y + board.h, static_cast<float>(height)) << size;
    EXPECT_GE(board.x, std::max(0.f, frame.x) - 0.5f) << size;
    EXPECT_LE(board.x + board.w, std::min(static_cast<float>(width), frame.x + frame.w) + 0.5f) << size;

    // A 6 x 6 board fits between the bars as it is: drawn at the aspect's scale, 17 world units
    // over the height from 9:16 on (the outline is 6.5 cells high: the cells and the frame's top
    // lip and lower rim).
    if (width * 16 >= height * 9) {
        const Box small = ToBox(r.answers[6]["screenRect"]);
        EXPECT_NEAR(small.h, 6.5f * static_cast<float>(height) / 17.0f, 0.5f) << size;
    }

    // The orchard: the side buttons and the watering and worm buttons keep apart.
    const auto side = Rects(r.answers[9]), garden = Rects(r.answers[10]);
    for (const char* tool : {"btn_water", "btn_worm"}) {
        ASSERT_TRUE(garden.count(tool)) << size << ": no rect for " << tool;
        for (const std::string& name : kSideButtons) {
            ASSERT_TRUE(side.count(name)) << size << ": no rect for " << name;
            EXPECT_FALSE(Overlap(side.at(name), garden.at(tool)))
                << size << ": " << name << " " << Describe(side.at(name)) << " meets " << tool << " "
                << Describe(garden.at(tool));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardRoom,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}, std::pair{1080, 2400},
                                           std::pair{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

} // namespace board_room_test
