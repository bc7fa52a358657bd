// The garden screens end to end through the headless client's automation protocol, with the game
// clock moved: the tutorial steps 9 to 12 on a fresh install, a plot from locked through harvest,
// the order screen and its cool-down, and a sale and the money tree paid by the real game server.
#include "app/AutomationSession.h"
#include "net/ServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Json = engine::OrderedJson;

std::string Click(const std::string& view, const std::string& field, int index = -1) {
    Json c{{"cmd", "click"}, {"view", view}, {"field", field}};
    // A negative index leaves the key out, for fields that are single and not part of a list.
    if (index >= 0) c["index"] = index;
    return c.dump();
}
std::string Advance(double s) { return Json{{"cmd", "advance"}, {"seconds", s}}.dump(); }
// Moves the garden's clock, while Advance runs the client on. The scripts follow each Clock with
// an Advance, so that the screens can react to the new time before anything is read.
std::string Clock(double s) { return Json{{"cmd", "garden.clock"}, {"seconds", s}}.dump(); }
std::string SetFlag(const std::string& key, int v) { return Json{{"cmd", "settings.set"}, {"key", key}, {"int", v}}.dump(); }
std::string GetFlag(const std::string& key) { return Json{{"cmd", "settings.get"}, {"key", key}}.dump(); }
std::string Text(const std::string& view, const std::string& field) {
    return Json{{"cmd", "text"}, {"view", view}, {"field", field}}.dump();
}
const std::string kViews = R"({"cmd":"views"})";
const std::string kGarden = R"({"cmd":"garden"})";
const std::string kEnter = R"({"cmd":"garden.enter"})";

// Runs the script (online; `loggedIn`: behind the title screen's login); every command must
// succeed. Answers in order.
std::vector<Json> Play(const std::vector<std::string>& script, bool loggedIn = false) {
    ::setenv("POPGROVE_AD_SECONDS", "0", 1);
    // The whole script is handed over at once, so a command cannot depend on an earlier answer; a
    // test that needs this talks to the client directly.
    SessionResult r = loggedIn ? RunOnlineSession(script) : RunSession(script, "--online");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.answers.size(), script.size());
    for (std::size_t i = 0; i < r.answers.size(); ++i)
        EXPECT_TRUE(r.answers[i].value("ok", false)) << script[i] << " -> " << r.answers[i].dump();
    // Keeps the answer list as long as the script, so that the fixed positions used by the tests
    // stay in range even when the session ended early.
    r.answers.resize(script.size());
    return r.answers;
}

bool Has(const Json& views, const std::string& name) {
    for (const auto& v : views["views"])
        if (v == name) return true;
    return false;
}

// The reference points into the given answer, so that answer must outlive it.
const Json& Plot(const Json& garden, int index) { return garden["plots"][static_cast<std::size_t>(index)]; }

TEST(GardenScreens, TheTutorialStepsNineToTwelveShowOnceEachOnAFreshInstall) {
    // Answer n belongs to command n, counted from 0, and the numbers at the line ends mark the
    // answers read below. A command put in or taken out shifts every later number.
    const std::vector<std::string> script = {
        R"({"cmd":"garden.seed","code":1,"num":1})",
        kEnter, Advance(0.2), kViews, GetFlag("NewGuid_9"), Text("NewGuidanceView", "tx_desc"),  // 3..5
        Click("GardenView", "btn_ground", 0), Advance(0.2), kViews, GetFlag("NewGuid_10"),         // 8, 9
        Click("FruitTreePlantingView", "btn_items", 0), Advance(0.2), kViews, GetFlag("NewGuid_11"),  // 12, 13
        Click("GardenView", "btn_water"), Advance(0.2), kViews, GetFlag("NewGuid_12"),  // 16, 17
        Click("WaterView", "btn_free"), Advance(1.2), kGarden, kViews,                  // 20, 21
        kEnter, Advance(0.5), kViews,                                                   // 24
        R"({"cmd":"quit"})",
    };
    const auto a = Play(script);
    EXPECT_TRUE(Has(a[3], "NewGuidanceView"));
    // Each step's flag is already set while its guidance is still on screen, so being shown is
    // enough to mark it.
    EXPECT_EQ(a[4]["int"], 1);
    EXPECT_EQ(a[5]["text"], "点击地块进行种植");
    EXPECT_TRUE(Has(a[8], "FruitTreePlantingView"));
    EXPECT_TRUE(Has(a[8], "NewGuidanceView")) << "step 10 on the planting screen";
    EXPECT_EQ(a[9]["int"], 1);
    // Picking the seed closes the planting screen, and the guidance goes on over the garden
    // itself.
    EXPECT_FALSE(Has(a[12], "FruitTreePlantingView"));
    EXPECT_TRUE(Has(a[12], "NewGuidanceView")) << "step 11 at the water button";
    EXPECT_EQ(a[13]["int"], 1);
    EXPECT_TRUE(Has(a[16], "WaterView"));
    EXPECT_TRUE(Has(a[16], "NewGuidanceView")) << "step 12 at the free watering";
    EXPECT_EQ(a[17]["int"], 1);
    // The free watering ripens the tree (600 s of growth).
    EXPECT_EQ(a[20]["freeWater"], 1);
    EXPECT_EQ(a[20]["waterDayNum"], 1);
    // The tree was planted moments before, so almost all of its growth comes from the watering.
    EXPECT_EQ(Plot(a[20], 0)["state"], "ripe");
    EXPECT_FALSE(Has(a[21], "WaterView"));
    // Entering the garden again finds all four flags set, so no guidance comes up.
    EXPECT_FALSE(Has(a[24], "NewGuidanceView")) << "each step once";
}

TEST(GardenScreens, APlotFromLockedThroughHarvestAndTheOrderCooldown) {
    // The four flags are set first so that the tutorial does not come up over the screens under
    // test. Later, 320 s and 400 s of growth are each too short for a 600 s tree but together
    // ripen it, so the plot is ripe at the end only if the growth from before the worm was kept.
    std::vector<std::string> script = {
        SetFlag("NewGuid_9", 1), SetFlag("NewGuid_10", 1), SetFlag("NewGuid_11", 1), SetFlag("NewGuid_12", 1),
        R"({"cmd":"garden.seed","code":1,"num":1})", kEnter, kGarden,                    // 6
        Click("GardenView", "btn_ground", 6), Advance(0.5), kGarden,                     // 9: unlocked by video
        Click("GardenView", "btn_ground", 6), Advance(0.1),
        Click("FruitTreePlantingView", "btn_items", 0), Advance(0.1), kGarden,           // 14: growing
        Clock(320), Advance(1.1), R"({"cmd":"garden.worm","index":6})", Advance(0.1), kGarden,  // 19: worm
        Click("GardenView", "btn_worm"), Advance(0.1), Text("WormView", "tx_leftNum"),   // 22
        Click("WormView", "btn_ok"), Advance(1.5), kGarden,                              // 25: worm gone
        Clock(400), Advance(1.1), kGarden,                                               // 28: ripe
        Click("GardenView", "btn_ground", 6), Advance(0.1), kGarden, R"({"cmd":"events"})",  // 31, 32
        Click("GardenView", "btn_track"), Advance(0.1), Text("FruitTreeOrderView", "tx_desc"),  // 35
        Text("FruitTreeOrderView", "tx_money1"), Click("FruitTreeOrderView", "btn_ok"), Advance(0.1), kViews,  // 36, 39
        Click("GardenView", "btn_track"), Advance(0.1), kViews, kGarden,                 // 42, 43
        Clock(301), Advance(0.1), kGarden,                                               // 46
        Click("GardenView", "btn_water"), Advance(0.1), kViews,                          // 49: nothing to water
        Advance(15.0), R"({"cmd":"fields","view":"GardenView"})",                       // 51
        R"({"cmd":"quit"})",
    };
    const auto a = Play(script);
    EXPECT_EQ(Plot(a[6], 6)["state"], "locked");
    // Plot 5 is open from the start and plot 6 is not, which is why the script works on plot 6.
    EXPECT_EQ(Plot(a[6], 5)["state"], "empty");
    EXPECT_EQ(Plot(a[9], 6)["state"], "empty") << "the rewarded video unlocked it";
    EXPECT_EQ(Plot(a[14], 6)["state"], "growing");
    EXPECT_EQ(Plot(a[14], 6)["seed"], 1);
    // Planting used up the one seed given at the start.
    EXPECT_EQ(a[14]["seeds"]["1"], 0);
    EXPECT_EQ(Plot(a[19], 6)["state"], "worm");
    EXPECT_EQ(a[22]["text"], "20");
    EXPECT_EQ(Plot(a[25], 6)["state"], "growing");
    EXPECT_EQ(a[25]["wormDayNum"], 1);
    // 320 s grown before the worm; the worm's time does not count; 400 s more ripen it.
    EXPECT_EQ(Plot(a[28], 6)["state"], "ripe");
    EXPECT_EQ(Plot(a[31], 6)["state"], "empty");
    // The first order wants one apple, so this single harvest fills it and the order can be sold.
    EXPECT_EQ(a[31]["order"][0]["completeNum"], 1);
    bool allDone = false;
    // The list covers the whole session, so the event may stand anywhere in it.
    for (const auto& e : a[32]["events"]) allDone |= e["name"] == "CompleteGroundOrderAllTask";
    EXPECT_TRUE(allDone);
    EXPECT_EQ(a[35]["text"], "已完成所有订单，提交订单立即领取");
    EXPECT_EQ(a[36]["text"], "0.3元");
    EXPECT_FALSE(Has(a[39], "FruitTreeOrderView")) << "sold and closed";
    EXPECT_FALSE(Has(a[42], "FruitTreeOrderView")) << "no order screen during the cool-down";
    EXPECT_GT(a[43]["lastCompleteOrderTime"], 0);
    EXPECT_EQ(a[43]["orderTotalCountForCompleted"], 1);
    // The cool-down ends: the waiting order becomes the current one and a new one waits.
    EXPECT_EQ(a[46]["lastCompleteOrderTime"], 0);
    // Compared with the waiting order as it was read during the cool-down, which shows that it
    // moved up unchanged.
    EXPECT_EQ(a[46]["order"], a[43]["next"]);
    // Two orders were made on first entry and the third when the waiting one moved up.
    EXPECT_EQ(a[46]["orderTotalCount"], 3);
    // The only planted tree has been harvested, so the water button finds nothing growing and
    // opens no screen.
    EXPECT_FALSE(Has(a[49], "WaterView"));
    // A floating red packet every 15 s.
    int reds = 0;
    // Counts only the packets that are shown, since the list can also hold hidden fields; after 15
    // s there must be exactly one.
    for (const auto& f : a[51]["fields"]) reds += f["name"] == "btn_reds" && f["shown"] == true;
    EXPECT_EQ(reds, 1);
}

// A plot takes a tap where its oval is drawn, not in the clear corners of its picture.
TEST(GardenScreens, APlotTakesTapsOnItsPictureOnly) {
    // Talks to the client step by step and not through Play, because the place to press is worked
    // out from an earlier answer.
    AutomationClient c("--headless --online --seed 1 --log-level warn");
    for (const char* step : {"NewGuid_9", "NewGuid_10", "NewGuid_11", "NewGuid_12"}) c.Send(SetFlag(step, 1));
    ASSERT_EQ(c.Send(kEnter)["ok"], true);
    c.Send(Advance(0.5));
    // Stays null if the first plot is not among the fields, and the check after the loop then
    // stops the test before any press.
    Json rect;
    const Json fields = c.Send(R"({"cmd":"fields","view":"GardenView","rects":true})");
    for (const auto& f : fields["fields"])
        if (f["name"] == "btn_ground" && f["index"] == 0) rect = f["rect"];
    ASSERT_TRUE(rect.is_array()) << "no rect for the first plot";
    // Screen pixels at 540 x 960 are half the 1080 x 1920 reference frame `press` takes.
    auto press = [&](double fx, double fy) {
        // The rectangle is left, top, width and height, and fx and fy are fractions of its size.
        // With a left edge of 100 and a width of 80, an fx of 0.5 gives 140, which is sent as 280.
        const double x = rect[0].get<double>() + fx * rect[2].get<double>(), y = rect[1].get<double>() + fy * rect[3].get<double>();
        EXPECT_EQ(c.Send(Json{{"cmd", "press"}, {"sx", 2 * x}, {"sy", 2 * y}})["ok"], true);
        c.Send(Advance(0.2));
        // The planting screen opens only when the plot took the tap, so its presence tells a hit
        // from a miss.
        return Has(c.Send(kViews), "FruitTreePlantingView");
    };
    // The miss has to come first: a hit leaves the planting screen open, and it would then be
    // found after the next press too.
    EXPECT_FALSE(press(0.04, 0.04)) << "the clear corner of the plot's picture";
    EXPECT_TRUE(press(0.5, 0.5)) << "the middle of the plot";
}

TEST(GardenScreens, ASaleAndTheMoneyTreeArePaidByTheServer) {
    ServerProcess server;
    // Without a port there is no address to give the client, so the test stops here and shows the
    // server's log.
    ASSERT_GT(server.port(), 0) << server.Log();
    ::setenv("POPGROVE_SERVER_URL", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    // The script waits for the login before it plays, and after the sale and the fourth tap it
    // waits for the credits, so that the balances are read only once the server has had time to
    // answer.
    const std::vector<std::string> script = {
        SetFlag("NewGuid_9", 1), SetFlag("NewGuid_10", 1), SetFlag("NewGuid_11", 1), SetFlag("NewGuid_12", 1),
        R"({"cmd":"garden.wait","for":"login","seconds":20})",                           // 4
        R"({"cmd":"garden.seed","code":1,"num":1})", kEnter,
        Click("GardenView", "btn_ground", 0), Advance(0.1), Click("FruitTreePlantingView", "btn_items", 0),
        Advance(0.1), Click("GardenView", "btn_water"), Advance(0.1), Click("WaterView", "btn_free"), Advance(1.2),
        Click("GardenView", "btn_ground", 0), Advance(0.1),                               // harvest
        Click("GardenView", "btn_track"), Advance(0.1), Click("FruitTreeOrderView", "btn_ok"),
        R"({"cmd":"garden.wait","for":"credits","seconds":20})", kGarden,                // 21
        Click("GardenView", "btn_moneyTree"), Click("GardenView", "btn_moneyTree"), Click("GardenView", "btn_moneyTree"),
        kGarden, Click("GardenView", "btn_moneyTree"),                                   // 25: three taps pay nothing
        R"({"cmd":"garden.wait","for":"credits","seconds":20})", Advance(0.1), kGarden,  // 27, 29
        R"({"cmd":"quit"})",
    };
    // The client has to be started while the server's address is in the environment; it is taken
    // out again right after, so that later tests in this process do not use it.
    const auto a = Play(script, true);
    ::unsetenv("POPGROVE_SERVER_URL");
    // Play has already checked that the command was accepted; this flag says that the login really
    // came within the 20 s.
    EXPECT_TRUE(a[4].value("done", false)) << server.Log();
    EXPECT_EQ(a[21]["orderTotalCountForCompleted"], 1);
    EXPECT_EQ(a[21]["goldNum"], 50) << "the server's balance after the sale";
    // Three taps are counted and have paid nothing; the fourth, sent after this reading, brings
    // the payout.
    EXPECT_EQ(a[25]["clickTreeTimes"], 3);
    EXPECT_EQ(a[25]["redPackageNum"], 0);
    EXPECT_TRUE(a[27].value("done", false));
    EXPECT_EQ(a[29]["treeRedPackgeDayNum"], 1);
    // The amount is drawn anew for each payout, so only its range of 10 to 19 can be checked.
    EXPECT_GE(a[29]["redPackageNum"], 10);
    EXPECT_LE(a[29]["redPackageNum"], 19);
}

} // namespace
