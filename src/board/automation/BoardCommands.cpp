/*
 * Lets automation load a level, tap cells, pick a tool, wait for rest and read the board as JSON.
 * A load checks its whole request, then installs the settings and level data, retires the old
 * board and steps frames until the new one is playing. The other commands work on that live board,
 * and bad arguments or a missing board end in a CommandError. Time moves on only as the commands
 * step the engine, so limits are measured in engine time. BoardProbe supplies the state that
 * CombCtrl does not show directly.
 */
#include "board/automation/BoardCommands.h"

#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/LevelModel.h"
#include "board/MapIndex.h"
#include "board/automation/BoardProbe.h"
#include "board/link/ElementArt.h"
#include "board/pool/PoolGameObject.h"
#include "config/level/LevelCheck.h"
#include "config/level/LevelData.h"
#include "config/table/TableCsv.h"
#include "economy/controller/GameMgr.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Settings.h"
#include "shell/asset/ResMgr.h"
#include "shell/model/DataModelBase.h"
#include "shell/model/LvlDM.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace board {

namespace {

using engine::Automation;
using engine::CommandError;
using Json = engine::OrderedJson;

constexpr const char* kPlaySceneName = "comb";
constexpr double kLoadTimeout = 20;  // simulated seconds

const char* const kTutorialKeys[] = {"NewGuid_1", "NewGuid_4", "NewGuid_6", "NewGuid_7", "NewGuid_8"};
// Paired by index with kTutorialKeys: entry i is the value that marks tutorial i as done. The two
// arrays must keep the same length and order.
constexpr int kTutorialDone[] = {2, 2, 1, 1, 1};

void Frame() { engine::Engine::Step(engine::Engine::kHeadlessFrame); }

CombCtrl& LiveBoard() {
    CombCtrl* ctrl = CombCtrl::Live();
    if (!ctrl || !ctrl->IsPlaying()) throw CommandError("no board is being played (board.load first)");
    return *ctrl;
}

// The board being played stops taking taps, and every element object goes back to the pool.
void RetireBoard() {
    if (CombCtrl* old = CombCtrl::Live()) old->Retire();
    if (PoolGameObject::Exists()) PoolGameObject::Instance().RecoveryAllEle();
}

// Accepts 2.0 but refuses 2.5. The limit of one million keeps the cast to int in range, and NaN
// fails the first test because it is unequal to itself.
int IntArg(const Json& cmd, const char* key) {
    const double v = Automation::Number(cmd, key);
    if (v != std::floor(v) || std::abs(v) > 1e6) throw CommandError(fmt::format("\"{}\" must be an integer", key));
    return static_cast<int>(v);
}

// A missing key gives the fallback, but a present key must be a real boolean: 1 or "true" is
// refused.
bool BoolArg(const Json& cmd, const char* key, bool fallback) {
    auto it = cmd.find(key);
    if (it == cmd.end()) return fallback;
    if (!it->is_boolean()) throw CommandError(fmt::format("\"{}\" must be true or false", key));
    return it->get<bool>();
}

// Joins the loader's messages into one error, so a bad catalogue can be corrected in one pass.
std::unique_ptr<config::ElementInfo_GeneralModel> ReadCatalogue(const std::string& path) {
    std::vector<std::string> errors;
    auto model = config::LoadElementCatalogueFile(path, errors);
    if (!model) {
        std::string text = fmt::format("\"catalogue\": {} cannot be read", path);
        for (const auto& e : errors) text += fmt::format("; {}", e);
        throw CommandError(text);
    }
    return model;
}

void InstallCatalogue(std::unique_ptr<config::ElementInfo_GeneralModel> model) {
    // Rows of the old catalogue go with it: no element may still point at one.
    RetireBoard();
    auto& tables = shell::DataModelManager::Instance().localModelMgr();
    tables.SetElementInfo_GeneralModelInstance(std::move(model));
    // The level model is set up again from the tables, since it would otherwise still work from
    // the old rows.
    LevelModel().Init(tables);
}

// Starts from the tuning now in force, so keys that are not named keep their current values,
// including those from an earlier load. The merge is one level deep: a nested object in the
// changes replaces the old one whole.
economy::GameDataConfig MergedDataConfig(const Json& changes) {
    if (!changes.is_object()) throw CommandError("\"dataConfig\" must be an object");
    engine::Json merged = engine::Json::parse(DataConfig().ToJson().dump());
    // The text round trip turns the command's ordered JSON into the plain JSON type that FromJson
    // takes.
    for (const auto& [key, value] : changes.items()) merged[key] = engine::Json::parse(value.dump());
    try {
        return economy::GameDataConfig::FromJson(merged);
    } catch (const std::exception& e) {
        throw CommandError(fmt::format("\"dataConfig\": {}", e.what()));
    }
}

// What a board.load asks for, every argument checked; nothing is applied until all are.
struct LoadRequest {
    config::LevelData level;
    std::unique_ptr<config::ElementInfo_GeneralModel> catalogue;
    std::optional<economy::GameDataConfig> dataConfig;
    std::optional<bool> redPackFuncState;
    bool anySprite = false;
    bool tutorial = false;
};

LoadRequest ReadLoadRequest(const Json& cmd) {
    LoadRequest r;
    if (!cmd.contains("level") || !cmd["level"].is_object()) throw CommandError("\"level\" must be a level object");
    std::string error;
    auto parsed = config::ParseLevelData(cmd["level"].dump(), error);
    if (!parsed) throw CommandError(fmt::format("\"level\": {}", error));
    // The board would play lv_0 instead of a layout it cannot build: refused here, with the reason.
    if (const auto problems = config::CheckBuildable(*parsed, "\"level\""); !problems.empty())
        throw CommandError(problems.front());
    // The level's own number is used when positive, else 1, and "levelNumber" overrides both. A
    // level with lvl 12 loads as 12, one with lvl 0 as 1, and "levelNumber" 30 makes either one
    // 30.
    int number = parsed->lvl > 0 ? parsed->lvl : 1;
    if (cmd.contains("levelNumber")) number = IntArg(cmd, "levelNumber");
    if (number < 1) throw CommandError("\"levelNumber\" must be 1 or more");
    parsed->lvl = number;
    r.level = std::move(*parsed);
    if (cmd.contains("catalogue")) r.catalogue = ReadCatalogue(Automation::String(cmd, "catalogue"));
    if (cmd.contains("dataConfig")) r.dataConfig = MergedDataConfig(cmd["dataConfig"]);
    // Left unset when the key is absent, so the load can tell "not mentioned" from false and keep
    // the current state.
    if (cmd.contains("redPackFuncState")) r.redPackFuncState = BoolArg(cmd, "redPackFuncState", false);
    r.anySprite = BoolArg(cmd, "anySprite", false);
    r.tutorial = BoolArg(cmd, "tutorial", false);
    return r;
}

Json BoardLoad(const Json& cmd) {
    LoadRequest r = ReadLoadRequest(cmd);

    // The catalogue goes in before the play scene is loaded, so the new board finds its elements
    // in the new rows.
    if (r.catalogue) InstallCatalogue(std::move(r.catalogue));
    if (r.dataConfig) DataConfig() = std::move(*r.dataConfig);
    if (r.redPackFuncState && economy::GameMgr::Instacne) economy::GameMgr::Instacne->redPackFuncState = *r.redPackFuncState;
    engine::Services::Get<ElementArt>().SetPlaceholders(r.anySprite);
    // With the tutorial wanted, the stored progress is deleted; otherwise each step is marked done
    // so that no guide interrupts the scripted play. Either way the result does not depend on
    // earlier runs.
    for (std::size_t i = 0; i < std::size(kTutorialKeys); ++i) {
        if (r.tutorial) engine::Settings::DeleteKey(kTutorialKeys[i]);
        else engine::Settings::SetInt(kTutorialKeys[i], kTutorialDone[i]);
    }

    // Copied out now because r.level is moved into the level dictionary below.
    const int number = r.level.lvl;
    auto& model = LevelModel();
    model.SceneModel = 0;
    model.testLevelID = number;
    model.isGameEnding = false;
    if (model.isUIModel()) model.isUIModel(false);
    // Stored under the same number as testLevelID, replacing a level already cached there, so the
    // model's lookup finds this layout.
    shell::ResMgr::Instance().mLvlDataDic()[number] = std::make_shared<const config::LevelData>(std::move(r.level));

    // Must come before the scene load: the old board's elements go back to the pool while their
    // cells still exist.
    RetireBoard();
    if (!engine::World::Get().LoadScene(kPlaySceneName)) throw CommandError("the play scene is not registered");
    const double deadline = engine::Time::time + kLoadTimeout;
    // The old board lives until the end of the first frame; wait for the new one.
    Frame();
    while (engine::Time::time < deadline) {
        if (CombCtrl* c = CombCtrl::Live(); c && c->IsPlaying()) return Json::object();
        Frame();
    }
    // The settings and the level entry applied above stay in force after this failure; they are
    // not rolled back.
    throw CommandError("the board did not start (see the log)");
}

// Sends the tap through the input queue as a pointer at the cell's screen position, so it passes
// the same tap rules as a player's touch and may have no effect. An empty answer means the tap was
// sent, not that it removed something.
Json Tap(const Json& cmd) {
    CombCtrl& ctrl = LiveBoard();
    const int x = IntArg(cmd, "x"), y = IntArg(cmd, "y");
    MapIndex* cell = ctrl.GetCell(x, y);
    if (!cell) throw CommandError(fmt::format("no cell ({}, {}) on this board", x, y));
    engine::Camera* camera = BoardProbe(ctrl).camera();
    const engine::Vector2 screen =
        camera ? camera->WorldToScreenPoint(cell->pos()) : engine::CameraView::Current().WorldToScreen(cell->pos());
    engine::Input::QueuePointer({engine::Input::PointerEvent::Move, screen});
    engine::Input::QueuePointer({engine::Input::PointerEvent::Down, screen});
    engine::Input::QueuePointer({engine::Input::PointerEvent::Up, screen});
    // Two frames run before the answer, which does not wait for the moves that follow; settle does
    // that.
    Frame();
    Frame();
    return Json::object();
}

Json Settle(const Json& cmd) {
    const double max = cmd.contains("max") ? Automation::Number(cmd, "max") : 60.0;
    // Written as a negated comparison so that NaN is refused as well.
    if (!(max >= 0) || max > 3600) throw CommandError("\"max\" must be between 0 and 3600 seconds");
    const double deadline = engine::Time::time + max;
    bool settled = false;
    while (true) {
        CombCtrl* c = CombCtrl::Live();
        // The board is looked up again on each round, since a step may replace it. The state is
        // tested before the deadline, so "max" 0 reports the present state without stepping a
        // frame. Running out of time is not an error: the answer then has settled false.
        settled = c && c->IsPlaying() && BoardProbe(*c).FullySettled();
        if (settled || engine::Time::time >= deadline) break;
        Frame();
    }
    Json answer;
    answer["settled"] = settled;
    answer["time"] = engine::Time::time;
    return answer;
}

Json Tool(const Json& cmd) {
    CombCtrl& ctrl = LiveBoard();
    const int kind = IntArg(cmd, "kind");
    if (kind < 0 || kind > 3) throw CommandError("\"kind\" must be 0 to 3");
    ctrl.ChangeToolState(static_cast<CombCtrl::ToolType>(kind));
    return Json::object();
}

// How far the frame's drawn part reaches beyond the cells, in cells (its pieces' art: a lip at the
// top, a thin rim elsewhere).
constexpr float kFrameReachTop = 0.35f, kFrameReachSide = 0.15f;

// Where the board is drawn on the screen, frame included: the box around its cells, in screen
// pixels from the top-left corner [x, y, width, height]; null without a cell or a camera.
Json BoardScreenRect(const CombCtrl& c) {
    // Collects the outermost cell centres, widens them to the cell edges plus the frame, and
    // projects two opposite corners to the screen.
    engine::Camera* camera = BoardProbe(c).camera();
    bool any = false;
    engine::Vector3 low{}, high{};
    for (int x = 0; x < c.sizeX(); ++x) {
        for (int y = 0; y < c.sizeY(); ++y) {
            const MapIndex* cell = c.GetCell(x, y);
            if (!cell || cell->HasEmpty_attr()) continue;
            const engine::Vector3 p = cell->pos();
            // The first cell sets both corners. Starting from the zero vectors would stretch the
            // box to the origin on a board that lies away from it.
            low = any ? engine::Vector3{std::min(low.x, p.x), std::min(low.y, p.y), 0} : p;
            high = any ? engine::Vector3{std::max(high.x, p.x), std::max(high.y, p.y), 0} : p;
            any = true;
        }
    }
    if (!any || !camera) return nullptr;
    // Half a cell leads from a centre to its edge, so the sides reach 0.65 and the top 0.85 beyond
    // the outer centres. With centres from x = 0 to 7, the box runs from -0.65 to 7.65.
    const float side = 0.5f + kFrameReachSide, top = 0.5f + kFrameReachTop;
    const engine::Vector2 a = camera->WorldToScreenPoint({low.x - side, high.y + top, 0});
    const engine::Vector2 b = camera->WorldToScreenPoint({high.x + side, low.y - side, 0});
    // The minimum and the absolute differences give the corner and a positive size whichever way
    // the screen axes run.
    return Json::array({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
}

} // namespace

CombCtrl* CreateBoard() { return engine::GameObject::Create("CombCtrl")->AddComponent<CombCtrl>(); }

// Reads the board without changing it. Codes become text keys in the goal objects, because JSON
// keys must be strings.
Json DumpBoard(const CombCtrl& c) {
    const BoardProbe probe(c);
    Json out;
    out["size"] = Json::array({c.sizeX(), c.sizeY()});
    out["totalStep"] = c.totalStep();
    out["isCompleteTask"] = probe.isCompleteTask();
    Json tasks = Json::object();
    for (const auto& [code, n] : probe.taskCodeNum()) tasks[std::to_string(code)] = n;
    out["taskCodeNum"] = tasks;
    Json remaining = Json::object();
    for (const auto& [code, n] : probe.remainingGoals()) remaining[std::to_string(code)] = n;
    out["remaining"] = remaining;
    out["settled"] = probe.FullySettled();
    out["isGameEnding"] = probe.isGameEnding();
    out["openGameEndView"] = probe.openGameEndView();
    out["isPrompting"] = probe.isPrompting();
    out["isRefreshing"] = probe.isRefreshing();
    out["selectTool"] = static_cast<int>(c.selectTool());
    Json guide{{"running", probe.isNewGuiding()}, {"step", probe.newGuidStep()}, {"cells", nullptr}};
    // The cells stay null when the probe has none to give, which differs from an empty list.
    if (const auto cells = probe.guidedCells()) {
        guide["cells"] = Json::array();
        for (const Cell cell : *cells) guide["cells"].push_back({cell.x, cell.y});
    }
    out["guide"] = std::move(guide);
    out["screenRect"] = BoardScreenRect(c);
    Json cells = Json::array();
    // Cells are listed column by column, holes included, so cell (x, y) is at index x * sizeY + y.
    // On a board 8 high, (2, 3) is entry 19.
    for (int x = 0; x < c.sizeX(); ++x) {
        for (int y = 0; y < c.sizeY(); ++y) {
            const MapIndex* cell = c.GetCell(x, y);
            const ElementItem* e = cell ? cell->Ele() : nullptr;
            const ElementItem* up = cell ? cell->Up() : nullptr;
            Json j;
            j["x"] = x;
            j["y"] = y;
            j["hole"] = !cell || cell->HasEmpty_attr();
            // Null stands for no element or one without a row, so readers can tell it from code 0.
            j["code"] = e && e->eleInfo ? Json(e->eleInfo->Code) : Json(nullptr);
            j["type"] = e && e->eleInfo ? Json(e->eleInfo->EleType) : Json(nullptr);
            j["up"] = up && up->eleInfo ? Json(up->eleInfo->Code) : Json(nullptr);
            j["sprite"] = e && e->spr && e->spr->sprite ? Json(e->spr->sprite->key) : Json(nullptr);
            j["anim"] = e && e->anim ? Json(e->anim->currentState()) : Json(nullptr);
            cells.push_back(std::move(j));
        }
    }
    out["cells"] = std::move(cells);
    return out;
}

void RegisterAutomationCommands() {
    Automation::Register("board.load", BoardLoad);
    Automation::Register("tap", Tap);
    Automation::Register("settle", Settle);
    // Goes through LiveBoard, so "board" fails with an error when nothing is being played instead
    // of returning an empty dump.
    Automation::Register("board", [](const Json&) { return DumpBoard(LiveBoard()); });
    Automation::Register("tool", Tool);
}

} // namespace board
