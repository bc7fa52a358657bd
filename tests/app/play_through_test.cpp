// A new player's first ten levels as they ship: the real client logged in to the real server plays
// the packaged boards from the start, tutorial included, choosing each tap on the board it is shown
// (the level bot's casual strategy) and answering every screen of the loop as a player would. Set
// POPGROVE_TEST_WINDOW=1 with a display to watch it in a window, in real time.
#include "AutomationSession.h"
#include "net/ServerProcess.h"

#include "config/table/TableCsv.h"
#include "levelbot/Strategy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace play_through_test {

namespace {

using Json = engine::OrderedJson;

// Exact name match against the list a views command answers with; a view missing from the list
// simply reads as not in front.
bool Has(const Json& views, const std::string& name) {
    for (const auto& v : views["views"])
        if (v == name) return true;
    return false;
}

Json Click(const std::string& view, const std::string& field) {
    return {{"cmd", "click"}, {"view", view}, {"field", field}};
}
Json Advance(double s) { return {{"cmd", "advance"}, {"seconds", s}}; }
// Lets outstanding server traffic finish before the next command is sent. Both Then and the
// title-screen helper send it around their time steps, so that an answer has arrived before the
// screen is read again.
const Json kNet = {{"cmd", "net.wait"}, {"max", 15}};

// What a player sees of one level.
struct LevelPlay {
    // Width and height of the board as of the latest tap. They stay 0 for a level that was never
    // tapped, which makes the size checks at the end fail.
    int size[2] = {0, 0};
    int taps = 0;
    // Set by Continue once the current level number has grown across the press of the continue
    // button, not when the result screen appears.
    bool won = false;
};

// A player: reads the screen, does what a player would do next.
class Player {
public:
    // The map keeps raw pointers to rows the catalogue owns, so the catalogue must outlive the
    // player. If two rows share a code, the later one wins.
    Player(AutomationClient& client, const config::ElementInfo_GeneralModel& catalogue) : c_(client) {
        for (const auto& row : catalogue.GetAllElements()) rows_[row->Code] = row.get();
    }

    // One action; false when nothing known is in front (the screen is logged as a failure).
    bool Act(std::map<int, LevelPlay>& plays) {
        // The order of the checks is the priority: screens that can lie over the board are
        // answered first, because LevelView may still be listed beneath them. One call does one
        // thing, and the next call reads the views afresh.
        const Json views = c_.Send(R"({"cmd":"views"})");
        if (Has(views, "RedPackageView")) return OpenPacket();
        if (Has(views, "GetMoneyView")) return Then(Click("GetMoneyView", "btn_get"), 1.0);
        if (Has(views, "CanntPlayView")) return Then(Click("CanntPlayView", "btn_retry"), 1.0);
        if (Has(views, "GameEndView")) return Continue(plays);
        for (const char* popup : {"RedpackWithdrawalView", "SaveBoxView", "SpinView", "SignView"})
            if (Has(views, popup)) return Then(Click(popup, "btn_close"), 0.5);
        if (!Has(views, "LevelView")) {
            ADD_FAILURE() << "nothing a player knows is in front: " << views.dump();
            return false;
        }
        const Json board = c_.Send(R"({"cmd":"board"})");
        // Without a readable board the player waits half a second. That still returns true, so the
        // caller goes on, and the wait uses up one of its actions.
        if (!board.value("ok", false)) return Then(Advance(0.5), 0);
        const Json& guide = board["guide"];
        // While the guide names cells, the first of them is tapped instead of a move of the bot's
        // choosing. This comes before the settled test, since a running guide would otherwise be
        // met with waiting.
        if (guide["cells"].is_array() && !guide["cells"].empty()) {
            const auto& cell = guide["cells"][0];
            return Tap(board, cell[0].get<int>(), cell[1].get<int>(), plays);
        }
        // These two steps name no cells on the board and are handled on the home screen. The test
        // has to precede the next one, which would just wait for as long as the guide reports
        // itself running.
        if (Has(views, "NewGuidanceView") && (guide["step"] == 4 || guide["step"] == 8)) return HomeStep();
        // The bot chooses from a snapshot, so it gets a board at rest: no guide running, no ending
        // under way and no pieces still moving.
        if (guide["running"].get<bool>() || board["isGameEnding"].get<bool>() || !board["settled"].get<bool>())
            return Then(Advance(0.3), 0);
        return PlayMove(board, plays);
    }

private:
    // The first wait lets the command's own requests finish, the second those started while time
    // advanced. With seconds at 0 the advance is skipped, as when the command is itself an
    // advance. A refused command is recorded as a test failure and returns false, which ends the
    // play loop.
    bool Then(const Json& cmd, double seconds) {
        const Json a = c_.Send(cmd);
        EXPECT_EQ(a.value("ok", false), true) << cmd.dump() << " -> " << a.dump();
        c_.Send(kNet);
        if (seconds > 0) c_.Send(Advance(seconds));
        c_.Send(kNet);
        return a.value("ok", false);
    }

    // The packet opens once its button takes clicks (it may wait for the panel's entrance).
    bool OpenPacket() {
        const Json fields = c_.Send(R"({"cmd":"fields","view":"RedPackageView"})");
        for (const auto& f : fields["fields"])
            if (f["name"] == "btn_open" && f.value("interactable", false)) return Then(Click("RedPackageView", "btn_open"), 0.5);
        return Then(Advance(0.3), 0);
    }

    // A win is recognised by the level number: if it reads 3 before the press and 4 after, level 3
    // is marked won. If it has not grown, nothing is marked and the next action carries on from
    // the screen then shown.
    bool Continue(std::map<int, LevelPlay>& plays) {
        const Json fields = c_.Send(R"({"cmd":"fields","view":"GameEndView"})");
        for (const auto& f : fields["fields"]) {
            if (f["name"] != "btn_continue") continue;
            // The button exists but does not take clicks yet, so leave the loop and wait; the
            // following action finds GameEndView again and retries.
            if (!f.value("interactable", false) || !f.value("shown", false)) break;
            const int before = c_.Send(R"({"cmd":"economy.state"})")["curLevelID"].get<int>();
            Then(Click("GameEndView", "btn_continue"), 3.0);
            const int after = c_.Send(R"({"cmd":"economy.state"})")["curLevelID"].get<int>();
            if (after > before) plays[before].won = true;
            return true;
        }
        return Then(Advance(0.5), 0);
    }

    // A tutorial step of the home screen: step 4 points at the red-packet counter; step 8 goes by itself.
    bool HomeStep() {
        // The stored value tells the two steps apart: 1 means step 4 is waiting for the counter to
        // be pressed. With another value, or the default 0 when nothing is stored, letting time
        // pass is enough.
        if (c_.Send(R"({"cmd":"settings.get","key":"NewGuid_4","int":0})")["int"] == 1)
            return Then(Click("MainView", "btn_redpack"), 0.5);
        return Then(Advance(0.5), 0);
    }

    bool PlayMove(const Json& board, std::map<int, LevelPlay>& plays) {
        const int w = board["size"][0].get<int>(), h = board["size"][1].get<int>();
        levelbot::Snapshot s(w, h);
        for (const auto& cell : board["cells"]) {
            // Gives null both for a cell without a number under that key and for a code the
            // catalogue does not know, so the snapshot never gets a dangling row.
            auto row = [&](const char* key) -> const config::ElementInfo_General* {
                if (!cell[key].is_number()) return nullptr;
                auto it = rows_.find(cell[key].get<int>());
                return it == rows_.end() ? nullptr : it->second;
            };
            s.Set(cell["x"].get<int>(), cell["y"].get<int>(), !cell["hole"].get<bool>(), row("code"), row("up"));
        }
        // JSON object keys are strings, hence the conversion: an entry "12": 3 becomes
        // remaining[12] = 3.
        for (const auto& [code, n] : board["remaining"].items()) s.remaining[std::stoi(code)] = n.get<int>();
        s.movesLeft = board["totalStep"].get<int>();
        s.rowOf = [this](int code) -> const config::ElementInfo_General* {
            auto it = rows_.find(code);
            return it == rows_.end() ? nullptr : it->second;
        };
        // The generator starts from a fixed seed and lives as long as the player, so the same
        // boards lead to the same choices from run to run.
        const auto tap = levelbot::ChooseTap(s, levelbot::Strategy::greedy, rng_);
        if (!tap) return Then(Advance(0.5), 0);  // a shuffle is due
        return Tap(board, tap->x, tap->y, plays);
    }

    bool Tap(const Json& board, int x, int y, std::map<int, LevelPlay>& plays) {
        // The level is read before the tap, because the tap may finish it. This number and the
        // curLevelID used in Continue index the same map, so taps and win meet in one entry as
        // long as the two agree.
        const int level = std::stoi(c_.Send(R"({"cmd":"text","view":"LevelView","field":"tx_level"})").value("text", "0"));
        LevelPlay& play = plays[level];
        play.size[0] = board["size"][0].get<int>();
        play.size[1] = board["size"][1].get<int>();
        ++play.taps;
        const Json a = c_.Send(Json{{"cmd", "tap"}, {"x", x}, {"y", y}});
        EXPECT_EQ(a.value("ok", false), true) << a.dump();
        // Runs the board until it comes to rest, so that the next action does not read it halfway
        // through a fall.
        c_.Send(R"({"cmd":"settle","max":30})");
        return a.value("ok", false);
    }

    AutomationClient& c_;
    std::map<int, const config::ElementInfo_General*> rows_;
    std::mt19937_64 rng_{1};
};

// The window needs both the variable set to exactly 1 and a display; otherwise the client runs
// headless. The fixed seed applies either way.
std::string ClientArgs(const std::string& dir) {
    const char* window = std::getenv("POPGROVE_TEST_WINDOW");
    const bool watch = window && std::string(window) == "1" && std::getenv("DISPLAY");
    return std::string(watch ? "--window" : "--headless") + " --online --seed 1 --log-level warn --data-dir " + dir;
}

// The ad length is set to 0 before the title screen is passed. Entering the game takes several
// exchanges with the server, so waits and two-second advances alternate, and a last wait covers
// what the final advance started.
void PassTitleScreen(AutomationClient& c) {
    c.Send(R"({"cmd":"settings.set","key":"sdk_ad_seconds","int":0})");
    for (const auto& line : TitleScreenLines()) c.Send(line);
    for (int i = 0; i < 3; ++i) {
        c.Send(kNet);
        c.Send(Advance(2));
    }
    c.Send(kNet);
}

} // namespace

TEST(PlayThrough, ANewPlayerPlaysTheShippedLevelsOneToTenAndComesBackOnEleven) {
    ::setenv("POPGROVE_AES_KEY", "e49bdaae3d8c18bc8be69442fb0fd7ac", 1);
    ::setenv("POPGROVE_DEV_IDENTITY_KEY", "popgrove-dev-identity-key-0001", 1);
    ::setenv("POPGROVE_REWARD_SECRET", "popgrove-dev-reward-secret-0001", 1);
    // Passes as fast as the player wins them.
    ServerProcess server(WriteDevConfig("play-through.json", R"({"credits":{"levelPassRefillMs":0}})"));
    // The port goes into the address the client is given below, so a server that did not start has
    // to stop the test here.
    ASSERT_GT(server.port(), 0) << server.Log();
    ::setenv("POPGROVE_SERVER_URL", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    std::vector<std::string> errors;
    const auto catalogue =
        config::LoadElementCatalogueFile(std::string(POPGROVE_SOURCE) + "/assets/Pack/ExcelData/ElementInfo_General.csv", errors);
    ASSERT_TRUE(catalogue) << errors.size();

    // Both client runs use this folder, which is how the second one comes back as the same player.
    TempDataDir dir;
    std::map<int, LevelPlay> plays;
    Json end, record;
    {
        // The inner scope ends the first client before another one opens the same data folder.
        // Whatever the later checks need is therefore copied out before the closing brace.
        AutomationClient client(ClientArgs(dir.path));
        PassTitleScreen(client);
        Player player(client, *catalogue);
        // The limit stops a player who is stuck, since waiting counts as an action too. Leaving
        // the loop early by any route other than reaching level 11 shows up in the check after the
        // block.
        for (int action = 0; action < 3000; ++action) {
            if (client.Send(R"({"cmd":"economy.state"})")["curLevelID"].get<int>() > 10) break;
            if (!player.Act(plays)) break;
        }
        end = client.Send(R"({"cmd":"economy.state"})");
        record = client.Send(R"({"cmd":"settings.get","key":"UserData","string":""})");
        for (const char* step : {"NewGuid_1", "NewGuid_4", "NewGuid_8"})
            EXPECT_GT(client.Send(Json{{"cmd", "settings.get"}, {"key", step}, {"int", 0}})["int"], 0) << step << " was shown";
    }
    ASSERT_EQ(end["curLevelID"], 11) << end.dump();
    // The boards the player met are the shipped ones (sizes from the level catalogue).
    const std::map<int, std::pair<int, int>> sizes = {{1, {6, 6}}, {2, {6, 6}}, {3, {6, 7}}, {4, {7, 7}}, {5, {7, 7}},
                                                      {6, {7, 7}}, {7, {7, 7}}, {8, {7, 8}}, {9, {7, 8}}, {10, {7, 8}}};
    // Indexing creates an empty entry for a level that was never played, so such a level fails on
    // won, size and taps together.
    for (const auto& [level, size] : sizes) {
        const LevelPlay& p = plays[level];
        EXPECT_TRUE(p.won) << "level " << level;
        EXPECT_EQ(p.size[0], size.first) << "level " << level;
        EXPECT_EQ(p.size[1], size.second) << "level " << level;
        EXPECT_GE(p.taps, 2) << "level " << level << " took taps";
    }
    // Ten passes at 30 gold make 300, the same +30 that is looked for in the server's report
    // below.
    EXPECT_EQ(end["goldNum"], 300) << "ten pass rewards";
    EXPECT_GT(end["redPackageNum"].get<int>(), 0) << "the packets of the result screens";

    // A restart logs in again onto level 11 with the same balances.
    {
        AutomationClient client(ClientArgs(dir.path));
        PassTitleScreen(client);
        EXPECT_EQ(client.Send(R"({"cmd":"text","view":"LevelView","field":"tx_level"})")["text"], "11");
        const Json again = client.Send(R"({"cmd":"economy.state"})");
        for (const char* key : {"goldNum", "redPackageNum", "curLevelID"}) EXPECT_EQ(again[key], end[key]) << key;
    }

    // The server's ledger has every pass.
    const std::string uid = Json::parse(record["string"].get<std::string>())["uid"];
    const std::string report = server.Cli("player " + uid);
    std::istringstream lines(report);
    int passes = 0;
    // Each matching line adds 1, so the sum is the number of gold passes on the ledger; a pass
    // booked twice would give 11 and fail.
    for (std::string line; std::getline(lines, line);) passes += std::regex_search(line, std::regex(R"(level pass\s+gold\s+\+30)"));
    EXPECT_EQ(passes, 10) << report;
    for (const char* name : {"POPGROVE_SERVER_URL", "POPGROVE_AES_KEY", "POPGROVE_DEV_IDENTITY_KEY", "POPGROVE_REWARD_SECRET"})
        ::unsetenv(name);
}

} // namespace play_through_test
