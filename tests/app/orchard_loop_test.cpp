// The orchard's whole loop as a player lives it, against the real game server: levels 1 to 4 won
// through the result screen (level 4's seed credited by it), the orchard entered from the home
// screen's garden button, a tree planted, watered, freed of its worm and harvested, the order sold
// and the money tree tapped; the server's ledger holds each payment and the way back plays the
// current level again.
#include "AutomationSession.h"
#include "net/ServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orchard_loop_test {

namespace {

using Json = engine::OrderedJson;

// A 4 x 4 board whose red 2 x 2 in the top-left corner meets the goal of 4 reds in one tap.
std::string Level(int number) {
    const std::vector<std::string> rows = {"1 1 2 3", "1 1 3 2", "2 3 4 4", "3 2 4 4"};
    Json data = Json::array();
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 4; ++x) data.push_back({{"x", x}, {"y", 3 - r}, {"code", std::string(1, rows[r][2 * x])}});
    Json target = {{"limitNum", 5},
                   {"randCodes", {2, 3, 4}},
                   {"randCodesWeight", {1, 1, 1}},
                   {"taskCodeNum", {{"mkeys", {1}}, {"mvalues", {4}}}}};
    return Json{{"cmd", "board.load"},
                {"levelNumber", number},
                {"redPackFuncState", false},
                {"level", {{"lvl", number}, {"sizeX", 4}, {"sizeY", 4}, {"data", data}, {"target", target}}}}
        .dump();
}

std::string Click(const std::string& view, const std::string& field, int index = -1) {
    Json c{{"cmd", "click"}, {"view", view}, {"field", field}};
    if (index >= 0) c["index"] = index;
    return c.dump();
}
std::string Advance(double s) { return Json{{"cmd", "advance"}, {"seconds", s}}.dump(); }
std::string Fields(const std::string& view) { return Json{{"cmd", "fields"}, {"view", view}}.dump(); }
const std::string kNet = R"({"cmd":"net.wait","max":15})";
const std::string kCredits = R"({"cmd":"garden.wait","for":"credits","seconds":20})";
const std::string kGarden = R"({"cmd":"garden"})";
const std::string kViews = R"({"cmd":"views"})";
const std::string kRecord = R"({"cmd":"settings.get","key":"UserData","string":""})";

// The development settings with `extra` members on top.
std::string WriteConfig(const std::string& extra) {
    std::ifstream in(POPGROVE_DEV_CONFIG);
    std::string text, line;
    while (std::getline(in, line))
        if (line.rfind("//", 0) != 0) text += line + "\n";
    Json cfg = Json::parse(text);
    cfg.erase("listen");
    cfg.erase("dataDir");
    cfg.update(Json::parse(extra));
    const auto path =
        std::filesystem::temp_directory_path() / ("popgrove-orchard-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << cfg.dump();
    return path.string();
}

bool Has(const Json& views, const std::string& name) {
    for (const auto& v : views["views"])
        if (v == name) return true;
    return false;
}

Json Field(const Json& fields, const std::string& name, int index = -1) {
    for (const auto& f : fields["fields"])
        if (f["name"] == name && (index < 0 || f.value("index", -1) == index)) return f;
    return Json::object();
}

// A script whose answers are found by the label of their command.
struct Script {
    std::vector<std::string> lines;
    std::vector<std::string> labels;
    void operator()(const std::string& line, const std::string& label = {}) {
        lines.push_back(line);
        labels.push_back(label);
    }
    std::size_t at(const std::string& label) const {
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i] == label) return i;
        ADD_FAILURE() << "no line labelled " << label;
        return 0;
    }
};

} // namespace

TEST(OrchardLoop, FromLevelFoursSeedToTheMoneyTreeEveryPaymentIsTheServers) {
    // Coming back from the orchard always offers its interstitial here, and no other screen does.
    const std::string config = WriteConfig(R"({"gameConfig":{"p_inter_garder_lvl_show":100,"p_inter_view_show":0}})");
    ServerProcess server(config);
    ASSERT_GT(server.port(), 0) << server.Log();
    char pattern[] = "/tmp/popgrove-orchard-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    ::setenv("POPGROVE_SERVER_URL", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    ::setenv("POPGROVE_AES_KEY", "e4c07b19f25ad863b1e0f74c29d5a6b8", 1);
    // Adverts last as the settings say: none at first, five seconds for the interstitial.
    ::unsetenv("POPGROVE_AD_SECONDS");

    Script s;
    s(R"({"cmd":"settings.set","key":"sdk_ad_seconds","int":0})");
    s(kNet), s(Advance(2)), s(kNet);
    // Tutorial steps already seen: the loop is the subject here, the steps have tests of their own.
    for (const char* key : {"NewGuid_1", "NewGuid_4", "NewGuid_6", "NewGuid_7", "NewGuid_8", "NewGuid_9", "NewGuid_10",
                            "NewGuid_11", "NewGuid_12"})
        s(Json{{"cmd", "settings.set"}, {"key", key}, {"int", 1}}.dump());
    for (int level = 1; level <= 4; ++level) {
        const std::string n = std::to_string(level);
        s(Level(level)), s(R"({"cmd":"tap","x":0,"y":3})"), s(Advance(6));
        s(Fields("GameEndView"), "end" + n);
        s(kRecord, "record" + n);
        s(Click("GameEndView", "btn_continue")), s(kNet), s(Advance(3)), s(kNet);
        s(R"({"cmd":"text","view":"LevelView","field":"tx_level"})", "next" + n);
    }
    s(R"({"cmd":"daily.state"})", "state");
    s(Fields("MainView"), "home");
    s(Click("MainView", "btn_garden")), s(Advance(2));
    s(kViews, "inGarden");
    s(kGarden, "garden");
    // Plant on the first plot; at half growth a worm shows and is removed; the water ripens it.
    s(Click("GardenView", "btn_ground", 0)), s(Advance(0.2));
    s(Click("FruitTreePlantingView", "btn_items", 0)), s(Advance(0.2));
    s(kGarden, "planted");
    s(R"({"cmd":"garden.clock","seconds":320})"), s(Advance(1.1));
    s(R"({"cmd":"garden.worm","index":0})"), s(Advance(0.1));
    s(Click("GardenView", "btn_worm")), s(Advance(0.2)), s(Click("WormView", "btn_ok")), s(Advance(1.5));
    s(kGarden, "wormed");
    s(Click("GardenView", "btn_water")), s(Advance(0.2)), s(Click("WaterView", "btn_free")), s(Advance(1.2));
    s(kGarden, "watered");
    s(Click("GardenView", "btn_ground", 0)), s(Advance(0.2));
    s(kGarden, "harvested");
    s(Click("GardenView", "btn_track")), s(Advance(0.2)), s(Click("FruitTreeOrderView", "btn_ok"));
    s(kCredits, "sold"), s(kGarden, "afterSale"), s(R"({"cmd":"sdk.state"})", "adsAfterSale");
    for (int tap = 0; tap < 4; ++tap) s(Click("GardenView", "btn_moneyTree"));
    s(kCredits, "tree"), s(Advance(0.2)), s(Click("GetMoneyView", "btn_get")), s(Advance(1.5));
    s(kGarden, "afterTree"), s(R"({"cmd":"sdk.state"})", "adsAfterTree");
    s(R"({"cmd":"settings.set","key":"sdk_ad_seconds","int":5})");
    s(Click("MainView", "btn_comb")), s(Advance(3));
    s(R"({"cmd":"sdk.state"})", "inter");
    s(R"({"cmd":"sdk.close"})"), s(Advance(6));
    s(R"({"cmd":"sdk.state"})", "interOnce");
    s(kViews, "back");
    s(R"({"cmd":"text","view":"LevelView","field":"tx_level"})", "backLevel");
    s(Fields("MainView"), "backHome");

    const SessionResult r = RunOnlineSession(s.lines, "--data-dir " + dir);
    ::unsetenv("POPGROVE_SERVER_URL");
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), s.lines.size()) << server.Log();
    for (std::size_t i = 0; i < r.answers.size(); ++i)
        EXPECT_TRUE(r.answers[i].value("ok", false)) << s.lines[i] << " -> " << r.answers[i].dump();
    const auto a = [&](const std::string& label) -> const Json& { return r.answers[s.at(label)]; };

    for (int level = 1; level <= 4; ++level) {
        const std::string n = std::to_string(level);
        EXPECT_EQ(a("next" + n)["text"], std::to_string(level + 1)) << "the server's pass moved on from level " << n;
        const bool seeded = level == 4;
        EXPECT_EQ(Field(a("end" + n), "rewardItems", 1).value("shown", false), seeded) << "level " << n;
    }
    EXPECT_FALSE(Field(a("end4"), "rewardItems", 2).value("shown", true)) << "one seed code on level 4";
    // The result screen credited what its slot shows: one apple seed, in the stored record.
    const Json record3 = Json::parse(a("record3")["string"].get<std::string>());
    const Json record4 = Json::parse(a("record4")["string"].get<std::string>());
    EXPECT_TRUE(!record3.contains("seedCodeNumDic") || record3["seedCodeNumDic"]["mkeys"].empty()) << record3.dump();
    EXPECT_EQ(record4["seedCodeNumDic"]["mkeys"], Json::array({1}));
    EXPECT_EQ(record4["seedCodeNumDic"]["mvalues"], Json::array({1}));

    EXPECT_TRUE(Field(a("home"), "btn_garden").value("shown", false));
    EXPECT_TRUE(Has(a("inGarden"), "GardenView")) << a("inGarden").dump();
    EXPECT_FALSE(Has(a("inGarden"), "LevelView"));
    EXPECT_EQ(a("garden")["seeds"]["1"], 1) << "the seed won on the board is in the orchard";
    EXPECT_EQ(a("planted")["plots"][0]["state"], "growing");
    EXPECT_EQ(a("planted")["seeds"]["1"], 0);
    EXPECT_EQ(a("wormed")["plots"][0]["state"], "growing");
    EXPECT_EQ(a("wormed")["wormDayNum"], 1);
    EXPECT_EQ(a("watered")["plots"][0]["state"], "ripe");
    EXPECT_EQ(a("watered")["waterDayNum"], 1);
    EXPECT_EQ(a("harvested")["plots"][0]["state"], "empty");
    EXPECT_EQ(a("harvested")["order"][0]["completeNum"], 1);
    EXPECT_TRUE(a("sold").value("done", false));
    EXPECT_EQ(a("afterSale")["orderTotalCountForCompleted"], 1);
    const int goldBefore = a("state")["goldNum"];
    EXPECT_EQ(a("afterSale")["goldNum"].get<int>() - goldBefore, 50) << "the sale's gold as the server answered";
    EXPECT_TRUE(a("tree").value("done", false));
    EXPECT_EQ(a("afterTree")["treeRedPackgeDayNum"], 1);
    const int coupons = a("afterTree")["redPackageNum"].get<int>() - a("afterSale")["redPackageNum"].get<int>();
    EXPECT_GE(coupons, 10);
    EXPECT_LE(coupons, 19);

    // Out of the orchard: the board of the current level, the garden button back.
    EXPECT_TRUE(Has(a("back"), "LevelView")) << a("back").dump();
    EXPECT_FALSE(Has(a("back"), "GardenView"));
    EXPECT_EQ(a("backLevel")["text"], "5");
    EXPECT_TRUE(Field(a("backHome"), "btn_garden").value("shown", false));
    EXPECT_TRUE(a("adsAfterSale")["adverts"].empty())
        << "the order screen's banner went with it: " << a("adsAfterSale").dump();
    EXPECT_TRUE(a("adsAfterTree")["adverts"].empty())
        << "the reward screen's banner went with it: " << a("adsAfterTree").dump();
    ASSERT_EQ(a("inter")["adverts"].size(), 1u) << a("inter").dump();
    EXPECT_EQ(a("inter")["adverts"][0]["id"], "20018");
    EXPECT_TRUE(a("interOnce")["adverts"].empty()) << "offered once: " << a("interOnce").dump();

    // The server's ledger: four passes, the sale's gold and the tree's coupons.
    const std::string report = server.Cli("player " + a("state")["uid"].get<std::string>());
    std::filesystem::remove(config);
    const auto lines = [&report](const std::string& kind) {
        std::vector<std::string> out;
        std::istringstream in(report.substr(std::min(report.size(), report.find("ledger (newest first):"))));
        for (std::string line; std::getline(in, line);)
            if (line.find(kind) != std::string::npos) out.push_back(line);
        return out;
    };
    EXPECT_EQ(lines("level pass").size(), 4u) << report;
    ASSERT_EQ(lines("order sale").size(), 1u) << report;
    EXPECT_NE(lines("order sale")[0].find("+50"), std::string::npos) << report;
    ASSERT_EQ(lines("money tree").size(), 1u) << report;
    EXPECT_NE(lines("money tree")[0].find("+" + std::to_string(coupons)), std::string::npos) << report;
}

} // namespace orchard_loop_test
