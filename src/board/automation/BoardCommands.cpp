#include "board/automation/BoardCommands.h"

#include "board/BoardLinks.h"
#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/pool/PoolGameObject.h"
#include "config/level/LevelData.h"
#include "config/table/TableCsv.h"
#include "economy/controller/GameMgr.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Settings.h"
#include "shell/asset/ResMgr.h"
#include "shell/model/DataModelBase.h"

#include <cmath>
#include <memory>

namespace board {

namespace {

using engine::Automation;
using engine::CommandError;
using Json = engine::OrderedJson;

constexpr const char* kPlaySceneName = "comb";
constexpr double kLoadTimeout = 20;  // simulated seconds

const char* const kTutorialKeys[] = {"NewGuid_1", "NewGuid_4", "NewGuid_6", "NewGuid_7", "NewGuid_8"};
constexpr int kTutorialDone[] = {2, 2, 1, 1, 1};

void Frame() { engine::Engine::Step(engine::Engine::kHeadlessFrame); }

CombCtrl& LiveBoard() {
    CombCtrl* ctrl = CombCtrl::instance;
    if (!ctrl || !ctrl->isStartGame) throw CommandError("no board is being played (board.load first)");
    return *ctrl;
}

bool FullySettled(const CombCtrl& c) { return c.IsSettled() && !c.isRefreshing && !c.isUsingTools && !c.isChangingStep; }

int IntArg(const Json& cmd, const char* key) {
    const double v = Automation::Number(cmd, key);
    if (v != std::floor(v) || std::abs(v) > 1e6) throw CommandError(std::string("\"") + key + "\" must be an integer");
    return static_cast<int>(v);
}

void InstallCatalogue(const std::string& path) {
    std::vector<std::string> errors;
    auto model = config::LoadElementCatalogueFile(path, errors);
    if (!model) {
        std::string text = "catalogue " + path + " cannot be read";
        for (const auto& e : errors) text += "; " + e;
        throw CommandError(text);
    }
    // Rows of the old catalogue go with it: no element may still point at one.
    if (CombCtrl* old = CombCtrl::instance) old->isStartGame = false;
    if (PoolGameObject::Exists()) PoolGameObject::Instance().RecoveryAllEle();
    auto& tables = shell::DataModelManager::Instance().localModelMgr();
    tables.SetElementInfo_GeneralModelInstance(std::move(model));
    LevelModel().Init(tables);
}

void ApplyDataConfig(const Json& cmd) {
    if (!cmd.contains("dataConfig")) return;
    if (!cmd["dataConfig"].is_object()) throw CommandError("\"dataConfig\" must be an object");
    engine::Json merged = engine::Json::parse(DataConfig().ToJson().dump());
    for (const auto& [key, value] : cmd["dataConfig"].items()) merged[key] = engine::Json::parse(value.dump());
    try {
        DataConfig() = economy::GameDataConfig::FromJson(merged);
    } catch (const std::exception& e) {
        throw CommandError(std::string("dataConfig: ") + e.what());
    }
}

Json BoardLoad(const Json& cmd) {
    if (!cmd.contains("level") || !cmd["level"].is_object()) throw CommandError("\"level\" must be a level object");
    std::string error;
    auto parsed = config::ParseLevelData(cmd["level"].dump(), error);
    if (!parsed) throw CommandError("level: " + error);
    int number = parsed->lvl > 0 ? parsed->lvl : 1;
    if (cmd.contains("levelNumber")) number = IntArg(cmd, "levelNumber");
    if (number < 1) throw CommandError("\"levelNumber\" must be 1 or more");
    if (cmd.contains("catalogue")) InstallCatalogue(Automation::String(cmd, "catalogue"));
    ApplyDataConfig(cmd);
    if (cmd.contains("redPackFuncState")) {
        if (!cmd["redPackFuncState"].is_boolean()) throw CommandError("\"redPackFuncState\" must be true or false");
        if (economy::GameMgr::Instacne) economy::GameMgr::Instacne->redPackFuncState = cmd["redPackFuncState"].get<bool>();
    }
    CombCtrl::anySprite = cmd.value("anySprite", false);
    const bool tutorial = cmd.value("tutorial", false);
    for (std::size_t i = 0; i < std::size(kTutorialKeys); ++i) {
        if (tutorial) engine::Settings::DeleteKey(kTutorialKeys[i]);
        else engine::Settings::SetInt(kTutorialKeys[i], kTutorialDone[i]);
    }

    parsed->lvl = number;
    auto& model = LevelModel();
    model.SceneModel = 0;
    model.testLevelID = number;
    model.isGameEnding = false;
    if (model.isUIModel()) model.isUIModel(false);
    shell::ResMgr::Instance().mLvlDataDic()[number] = std::make_shared<const config::LevelData>(std::move(*parsed));

    if (CombCtrl* old = CombCtrl::instance) old->isStartGame = false;
    if (PoolGameObject::Exists()) PoolGameObject::Instance().RecoveryAllEle();
    if (!engine::World::Get().LoadScene(kPlaySceneName)) throw CommandError("the play scene is not registered");
    const double deadline = engine::Time::time + kLoadTimeout;
    // The old board lives until the end of the first frame; wait for the new one.
    Frame();
    while (engine::Time::time < deadline) {
        if (CombCtrl* c = CombCtrl::instance; c && c->isStartGame) return Json::object();
        Frame();
    }
    throw CommandError("the board did not start (see the log)");
}

Json Tap(const Json& cmd) {
    CombCtrl& ctrl = LiveBoard();
    const int x = IntArg(cmd, "x"), y = IntArg(cmd, "y");
    MapIndex* cell = ctrl.GetCell(x, y);
    if (!cell) throw CommandError("no cell (" + std::to_string(x) + ", " + std::to_string(y) + ") on this board");
    engine::Camera* camera = ctrl.mCamera.get();
    const engine::Vector2 screen =
        camera ? camera->WorldToScreenPoint(cell->pos()) : engine::CameraView::Current().WorldToScreen(cell->pos());
    engine::Input::QueuePointer({engine::Input::PointerEvent::Move, screen});
    engine::Input::QueuePointer({engine::Input::PointerEvent::Down, screen});
    engine::Input::QueuePointer({engine::Input::PointerEvent::Up, screen});
    Frame();
    Frame();
    return Json::object();
}

Json Settle(const Json& cmd) {
    const double max = cmd.contains("max") ? Automation::Number(cmd, "max") : 60.0;
    if (!(max >= 0) || max > 3600) throw CommandError("\"max\" must be between 0 and 3600 seconds");
    const double deadline = engine::Time::time + max;
    bool settled = false;
    while (true) {
        CombCtrl* c = CombCtrl::instance;
        settled = c && c->isStartGame && FullySettled(*c);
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

} // namespace

CombCtrl* CreateBoard() { return engine::GameObject::Create("CombCtrl")->AddComponent<CombCtrl>(); }

Json DumpBoard(const CombCtrl& c) {
    Json out;
    out["size"] = Json::array({c.size_x, c.size_y});
    out["totalStep"] = c.totalStep;
    out["isCompleteTask"] = c.isCompleteTask;
    Json tasks = Json::object();
    for (const auto& [code, n] : c.taskCodeNum) tasks[std::to_string(code)] = n;
    out["taskCodeNum"] = tasks;
    out["settled"] = FullySettled(c);
    out["isGameEnding"] = c.lvlDM ? c.lvlDM->isGameEnding : false;
    out["openGameEndView"] = c.openGameEndView;
    out["isPrompting"] = c.isPrompting;
    out["isRefreshing"] = c.isRefreshing;
    Json cells = Json::array();
    for (int x = 0; x < c.size_x; ++x) {
        for (int y = 0; y < c.size_y; ++y) {
            const MapIndex* cell = c.GetCell(x, y);
            const ElementItem* e = cell ? cell->Ele() : nullptr;
            const ElementItem* up = cell ? cell->Up() : nullptr;
            Json j;
            j["x"] = x;
            j["y"] = y;
            j["hole"] = !cell || cell->HasEmpty_attr();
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
    Automation::Register("board", [](const Json&) { return DumpBoard(LiveBoard()); });
    Automation::Register("tool", Tool);
}

} // namespace board
