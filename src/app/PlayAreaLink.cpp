#include "app/PlayAreaLink.h"

#include "board/CombCtrl.h"
#include "board/LevelModel.h"
#include "board/guide/NewGuidanceView.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "shell/model/LvlDM.h"

#include <utility>

namespace app {
namespace {

// Runs `closed` when the object it sits on goes.
class OnGone final : public engine::Component {
public:
    std::function<void()> closed;
    void OnDestroy() override {
        if (closed) std::exchange(closed, nullptr)();
    }
};

} // namespace

void BoardPlayArea::SetUIModel(bool on) { board::LevelModel().isUIModel(on); }

int BoardPlayArea::curLevel() const { return board::LevelModel().curLevel(); }

bool BoardPlayArea::IsBoardActive() const { return board::CombCtrl::Live() != nullptr && board::LevelModel().SceneModel == 0; }

bool BoardPlayArea::isGameEnding() const { return board::LevelModel().isGameEnding; }

void BoardPlayArea::EnterGarden() { board::LevelModel().EnterLvl(1); }

// The board keeps its guide-combination check to itself; until it offers it, a withdrawal arms no
// combination hint.
void BoardPlayArea::CheckGuidComb() {}

bool BoardPlayArea::ShowGuide(int step, engine::GameObject* target, std::function<void()> closed) {
    board::NewGuidanceView* guide = board::NewGuidanceView::OpenGuide();
    if (!guide || !target) return false;
    guide->Show(step, target->position(), nullptr);
    guide->gameObject()->AddComponent<OnGone>()->closed = std::move(closed);
    return true;
}

void BoardPlayArea::CloseGuide() {
    board::NewGuidanceView* guide = board::NewGuidanceView::instance.get();
    if (guide && !guide->gameObject()->isDestroying()) guide->Close();
}

} // namespace app
