/*
 * Wires the orchard into the app and offers automation commands to drive and inspect it.
 * RegisterViews installs the day-rollover hook, the screens and the commands, and has to run
 * before BuildPlayArea opens the garden screen. The commands work on the player record, the models
 * or the controller and reach plot widgets only through openGarden, so the dump and the worm
 * command still answer while the screen is closed. Bad arguments and unmet conditions are reported
 * by throwing CommandError. The enter and wait commands step the engine themselves until their
 * goal or a time limit is reached.
 */
#include "garden/GardenScreens.h"

#include "board/LevelModel.h"
#include "shell/model/LvlDM.h"
#include "economy/controller/GameMgr.h"
#include "economy/daily/SaveBoxDM.h"
#include "economy/record/UserInfo.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "garden/FruitTreeViews.h"
#include "garden/GardenDM.h"
#include "garden/GardenGroundItem.h"
#include "garden/GardenView.h"
#include "garden/detail/GardenLinks.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <thread>

namespace garden {
namespace {

using engine::Automation;
using engine::CommandError;
using Json = engine::Automation::Json;

constexpr double kEnterTimeout = 5;

// A screen already being destroyed counts as closed, so callers do not touch plots that are on
// their way out.
GardenView* openGarden() {
    shell::UIMgr* ui = shell::UIMgr::Instance();
    auto* view = ui ? dynamic_cast<GardenView*>(ui->FindView("GardenView")) : nullptr;
    return view && !view->gameObject()->isDestroying() ? view : nullptr;
}

Json orderJson(const OrderDic& order) {
    // Started as an array, so an empty order shows as [] and keeps its type for the reader.
    Json out = Json::array();
    for (const auto& [seed, line] : order)
        out.push_back(Json{{"seed", seed}, {"targetNum", line.targetNum}, {"completeNum", line.completeNum}});
    return out;
}

Json dump() {
    const economy::UserInfo& u = economy::UserInfo::Instance();
    GardenDM& dm = links::Model();
    Json plots = Json::array();
    // State and fill are read from the plot items, so the list stays empty while the garden screen
    // is closed; the orders, seeds and counters below come from the record and are filled either
    // way.
    if (GardenView* view = openGarden()) {
        for (const GardenGroundItem* item : view->groundItems) {
            const protocol::GroundInfo* g = item->ginfo();
            plots.push_back(Json{{"index", item->index},
                                 {"state", item->StateName()},
                                 {"seed", g ? g->plantSeed : 0},
                                 {"fill", item->im_process ? item->im_process->fillAmount : 0.0f},
                                 {"waterCutTime", g ? g->waterCutTime : 0}});
        }
    }
    Json seeds = Json::object();
    // JSON object keys are strings, so the numeric seed codes are converted.
    for (const auto& [code, n] : u.seedCodeNumDic) seeds[std::to_string(code)] = n;
    Json rewards = Json::object();
    for (const auto& [m, taken] : u.orderRewardDayDic) rewards[std::to_string(m)] = taken;
    return Json{{"plots", plots},
                {"order", orderJson(u.curGardenOrderDic)},
                {"next", orderJson(u.nextGardenOrderDic)},
                {"seeds", seeds},
                {"orderRewardDayDic", rewards},
                {"rewardLeftOrder", dm.GetRewardLeftOrder()},
                {"completeOrderNum", dm.GetCompleteOrderNum()},
                {"orderDayNum", u.orderDayNum},
                {"orderTotalCount", u.orderTotalCount},
                {"orderTotalCountForCompleted", u.orderTotalCountForCompleted},
                {"lastCompleteOrderTime", u.lastCompleteOrderTime},
                {"clickTreeTimes", u.clickTreeTimes},
                {"treeRedPackgeDayNum", u.treeRedPackgeDayNum},
                {"waterDayNum", u.waterDayNum},
                {"wormDayNum", u.wormDayNum},
                {"freeWater", u.freeWater},
                {"completeWaterOrWormNumDay", u.completeWaterOrWormNumDay},
                {"completeSignContinuityDay", u.completeSignContinuityDay},
                {"goldNum", u.goldNum},
                {"redPackageNum", u.redPackageNum}};
}

// The way the home screen's garden button goes in, without its unlock rule (tests of the orchard on
// a fresh record).
Json enter(const Json&) {
    board::LevelModel().EnterLvl(1);
    // The limit runs on the engine's clock, which moves with the frames stepped here, and not on
    // real time.
    const double deadline = engine::Time::time + kEnterTimeout;
    engine::Engine::Step(engine::Engine::kHeadlessFrame);
    while (engine::Time::time < deadline) {
        if (openGarden()) return Json::object();
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
    }
    throw CommandError("the garden screen did not open (see the log)");
}

Json clock(const Json& cmd) {
    const double seconds = Automation::Number(cmd, "seconds");
    if (seconds < 0 || seconds > 400 * 86400.0) throw CommandError("seconds must lie in 0..400 days");
    economy::GameMgr* g = economy::GameMgr::Instacne;
    if (!g) throw CommandError("no application controller");
    // Adds to the controller's present time, so calls accumulate: 3600 sent twice moves the clock
    // two hours. Negative values are refused above, so the command cannot turn time back.
    g->SetServerTime(g->NowTime().AddSeconds(seconds));
    return Json{{"now", g->NowTime().ToString()}};
}

// A seed reward as a won level hands it over (the result screen's part), for tests of the garden.
Json seed(const Json& cmd) {
    // Codes run from 1 to kSeedKinds, matching SeedType, which has no zero.
    const int code = static_cast<int>(Automation::Integer(cmd, "code", 1, kSeedKinds));
    const int num = static_cast<int>(Automation::Integer(cmd, "num", 1, 99));
    protocol::Dictionary_Ser<int, int> reward;
    reward.Set(code, num);
    board::LevelModel().AddSeedNum(reward);
    return Json::object();
}

// Makes the worm roll of a growing plot come up (tests: the roll itself is a 20 % draw).
Json worm(const Json& cmd) {
    const int index = static_cast<int>(Automation::Integer(cmd, "index", 0, 63));
    protocol::GroundInfo* g = links::Model().curGround().Find(index);
    // An index that has no entry in the record ends here too, as do empty and ripe plots.
    if (!g || g->plantSeed == 0 || g->isComplete) throw CommandError("plot " + std::to_string(index) + " is not growing");
    // Marks the roll as made, so CheckProcess does not roll again for this tree at half growth.
    g->isRandWorm = true;
    // A set show time with a zero miss time is what HasActiveWorm tests for. GrowthOf then holds
    // growth at this moment: a tree planted 200 seconds ago stays at 200 plus its watering.
    g->wormShowTime = GardenDM::Now().Ticks();
    g->wormMissTime = 0;
    economy::UserInfo::Instance().SaveUserInfo(false);
    if (GardenView* view = openGarden()) {
        // The plot's own tick would not show the worm, since only CheckGround turns the worm node
        // on. With the screen closed the record alone changes, and the next Init draws it.
        for (GardenGroundItem* item : view->groundItems)
            if (item->index == index) item->CheckGround();
        view->RefreshPoints();
    }
    return Json::object();
}

// Runs frames, pausing a millisecond of real time between them, until the server's answers have
// arrived: the login ("login") or every credit in flight ("credits"); false after `seconds`.
Json wait(const Json& cmd) {
    const std::string what = Automation::String(cmd, "for");
    if (what != "login" && what != "credits") throw CommandError("for must be login or credits");
    const double seconds = Automation::Number(cmd, "seconds");
    if (seconds <= 0 || seconds > 60) throw CommandError("seconds must lie in (0, 60]");
    const auto done = [&what] {
        const economy::GameMgr* g = economy::GameMgr::Instacne;
        // Without a controller there is nothing to wait for, so this counts as done.
        if (!g) return true;
        // Login is finished once the server's user exists; credits are finished only when neither
        // the gold nor the red packet request is pending.
        return what == "login" ? g->user_server != nullptr : !g->www_gold && !g->www_redpack;
    };
    // Measured in real time, unlike the limit in enter, because the answers come from a server
    // that does not follow the stepped frames.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so an answer that arrives in the last frame still counts
    // even when the time is up. Running out of time returns false and does not throw.
    return Json{{"done", done()}};
}

} // namespace

// Registers the automation commands as well, so the app needs no separate call to
// RegisterCommands.
void RegisterViews() {
    // Before the garden model exists, a day rolled by the daily screens runs the orchard's part too.
    economy::SetGardenNewDayOrders(&GardenDM::NewDayOrders);
    shell::UIMgr::RegisterView<GardenView>();
    shell::UIMgr::RegisterView<FruitTreePlantingView>();
    shell::UIMgr::RegisterView<FruitTreeOrderView>();
    shell::UIMgr::RegisterView<WaterView>();
    shell::UIMgr::RegisterView<WormView>();
    RegisterCommands();
}

void BuildPlayArea(shell::UIMgr& ui) {
    // A failure to open is only logged; the scene goes on loading without the garden screen.
    if (!ui.Open<GardenView>()) spdlog::error("[garden] the garden screen did not open");
}

void RegisterCommands() {
    Automation::Register("garden.enter", enter);
    // Wrapped in a lambda because dump takes no command argument, while the registry passes one.
    Automation::Register("garden", [](const Json&) { return dump(); });
    Automation::Register("garden.clock", clock);
    Automation::Register("garden.seed", seed);
    Automation::Register("garden.worm", worm);
    Automation::Register("garden.wait", wait);
}

} // namespace garden
