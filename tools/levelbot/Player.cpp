/*
 * Plays levels on the real board by stepping the engine frame by frame and tapping cells in code.
 * The constructor sets up what the plays share: settings, element table, scene and a listener for
 * the bonus event. Play then resets the engine, puts the level where the board looks it up, loads
 * the scene and loops. Each turn of that loop checks for a win, a loss and a timeout before it
 * lets ChooseTap pick a cell from a snapshot. The listener reports through bonus_, which Play
 * clears at the start and reads after a win.
 */
#include "levelbot/Player.h"

#include "board/CombCtrl.h"
#include "board/ElementItem.h"
#include "board/LevelModel.h"
#include "board/MapIndex.h"
#include "board/automation/BoardCommands.h"
#include "board/automation/BoardProbe.h"
#include "config/table/TableCsv.h"
#include "economy/record/UserInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/util/Random.h"
#include "levelbot/Snapshot.h"
#include "shell/asset/ResMgr.h"
#include "shell/event/EventMgr.h"
#include "shell/model/DataModelBase.h"
#include "shell/model/LvlDM.h"

#include <fmt/format.h>

#include <climits>
#include <memory>
#include <random>
#include <stdexcept>

namespace levelbot {

namespace {

constexpr const char* kPlayScene = "comb";
// Simulated seconds: building a board, one move from tap to settled, the end after the last goal.
constexpr double kLoadLimit = 20;
constexpr double kMoveLimit = 60;
constexpr double kEndLimit = 30;

// Paired by index with kTutorialDone, so both arrays need the same length and order: NewGuid_6,
// the third key, is stored as 1.
const char* const kTutorialKeys[] = {"NewGuid_1", "NewGuid_4", "NewGuid_6", "NewGuid_7", "NewGuid_8"};
constexpr int kTutorialDone[] = {2, 2, 1, 1, 1};

// The owner and the address of the static key identify the delegate, as a std::function cannot be
// compared. That lets the destructor remove the handler by building another one with an empty
// function.
shell::EventMgr::MyDelegate BonusHandler(Player* p, std::function<void()> fn) {
    static const char key = 0;
    return shell::EventMgr::MyDelegate(p, &key, [fn = std::move(fn)](const std::any&) { fn(); });
}

} // namespace

std::uint64_t RunSeed(std::uint64_t base, int level, int run) {
    // splitmix64 over the three numbers: neighbouring runs get unrelated seeds.
    std::uint64_t z = base * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(level) * 0xBF58476D1CE4E5B9ull +
                      static_cast<std::uint64_t>(run) * 0x94D049BB133111EBull;
    // Unsigned products wrap modulo 2^64, so no overflow is undefined. Without these rounds the
    // seeds of run 0 and run 1 would differ by one fixed constant.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Player::Player(const std::filesystem::path& catalogue) {
    // The bot's runs leave nothing behind: a store in memory, with every tutorial already seen.
    engine::Settings::Open(":memory:");
    for (std::size_t i = 0; i < std::size(kTutorialKeys); ++i) engine::Settings::SetInt(kTutorialKeys[i], kTutorialDone[i]);
    // The small red packet belongs to the economy; it pauses the board, it never changes it.
    economy::UserInfo::Instance().lastLvlShowSamllRedpackge = INT_MAX;

    std::vector<std::string> errors;
    auto model = config::LoadElementCatalogueFile(catalogue, errors);
    // A catalogue that loads but holds no elements is refused like an unreadable one, because no
    // board could be built from it.
    if (!model || model->GetAllElements().empty()) {
        std::string text = fmt::format("{}: no element catalogue", catalogue.string());
        for (const auto& e : errors) text += fmt::format("; {}", e);
        throw std::runtime_error(text);
    }
    auto& tables = shell::DataModelManager::Instance().localModelMgr();
    tables.SetElementInfo_GeneralModelInstance(std::move(model));
    board::LevelModel().Init(tables);
    engine::World::Get().RegisterScene(kPlayScene, [] {
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        board::CreateBoard();
    });
    // The handler captures this, so the destructor has to remove it before the Player is gone.
    shell::EventMgr::Add(shell::EventNames::CompleteLevelAllTarget, BonusHandler(this, [this] { OnBonus(); }));
}

Player::~Player() {
    shell::EventMgr::Remove(shell::EventNames::CompleteLevelAllTarget, BonusHandler(this, {}));
    engine::Engine::Reset();
}

void Player::OnBonus() { bonus_ = true; }

RunResult Player::Play(const config::LevelData& level, int levelNumber, Strategy strategy, std::uint64_t seed,
                       const TapObserver& observe) {
    RunResult result;
    // The loading loop compares engine time directly with kLoadLimit, so it relies on the clock
    // starting afresh here.
    engine::Engine::Reset();
    engine::Random::InitState(seed);
    // The strategy draws from its own generator, so its choices do not shift the random sequence
    // the board uses.
    std::mt19937_64 rng(seed ^ 0x5DEECE66Dull);
    bonus_ = false;

    auto& model = board::LevelModel();
    model.SceneModel = 0;
    model.testLevelID = levelNumber;
    model.isGameEnding = false;
    if (model.isUIModel()) model.isUIModel(false);
    // The copy lets the level number be set without touching the caller's data. It must be in the
    // dictionary before LoadScene builds the board.
    auto data = std::make_shared<config::LevelData>(level);
    data->lvl = levelNumber;
    shell::ResMgr::Instance().mLvlDataDic()[levelNumber] = std::move(data);
    engine::World::Get().LoadScene(kPlayScene);

    auto frame = [&result] {
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        ++result.frames;
    };
    frame();
    board::CombCtrl* ctrl = nullptr;
    while (engine::Time::time < kLoadLimit) {
        if (ctrl = board::CombCtrl::Live(); ctrl && ctrl->IsPlaying()) break;
        frame();
    }
    if (!ctrl || !ctrl->IsPlaying()) {
        result.stuck = true;
        return result;
    }

    double since = engine::Time::time;  // the last tap, or the start
    while (true) {
        // Looked up again on every turn, since a frame may have replaced or destroyed the
        // controller.
        ctrl = board::CombCtrl::Live();
        if (!ctrl) {
            result.stuck = true;
            break;
        }
        const board::BoardProbe probe(*ctrl);
        // Tested before the out-of-moves check, so goals met with the very last move still count
        // as a win.
        if (probe.isCompleteTask()) {
            // Won; the leftover-move bonus is presentation once it has started.
            result.won = true;
            // Read before further frames run, because the bonus may use up the leftover moves.
            result.movesLeft = ctrl->totalStep();
            const double until = engine::Time::time + kEndLimit;
            while (!bonus_ && !probe.openGameEndView() && engine::Time::time < until) frame();
            result.bonus = bonus_;
            break;
        }
        if (probe.isGameEnding() || probe.openGameEndView()) break;  // out of moves
        // Only an accepted tap restarts this clock; waiting and rejected taps do not.
        if (engine::Time::time - since > kMoveLimit) {
            result.stuck = true;
            break;
        }
        if (!ctrl->IsPlaying() || !probe.FullySettled() || ctrl->totalStep() <= 0) {
            frame();
            continue;
        }
        const std::optional<Cell> tap = ChooseTap(Snapshot::FromBoard(*ctrl), strategy, rng);
        board::MapIndex* cell = tap ? ctrl->GetCell(*tap) : nullptr;
        if (!cell || !cell->Ele()) {
            // No move: the board repairs itself (shuffle) or stays stuck until the limit.
            frame();
            continue;
        }
        if (observe) observe(*ctrl, *tap);
        const int before = ctrl->totalStep();
        ctrl->TapElement(cell->Ele());
        // A tap counts as a move when the counter falls by exactly one within the call, say from
        // 12 to 11. Rejections add up over the whole run, and the fourth ends it as stuck.
        if (ctrl->totalStep() == before - 1) {
            ++result.movesUsed;
            since = engine::Time::time;
        } else if (++result.rejectedTaps > 3) {
            result.stuck = true;
            break;
        }
        frame();
    }
    return result;
}

} // namespace levelbot
