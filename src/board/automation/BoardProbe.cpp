/*
 * Reads single flags, tutorial state and goal progress out of a controller's private state without
 * changing it. Nothing is cached: each call looks at the state as it is now, so two calls in
 * different frames can disagree. The probe holds only a reference and must not outlive its
 * controller.
 */
#include "board/automation/BoardProbe.h"

#include "board/CombState.h"
#include "board/MapIndex.h"
#include "engine/render/Camera.h"
#include "shell/model/LvlDM.h"

namespace board {

bool BoardProbe::FullySettled() const {
    const CombState& s = *ctrl_.st_;
    return ctrl_.IsSettled() && !s.hint.isRefreshing && !s.special.isUsingTools && !s.goal.isChangingStep;
}

bool BoardProbe::isCompleteTask() const { return ctrl_.st_->goal.isCompleteTask; }
bool BoardProbe::openGameEndView() const { return ctrl_.st_->goal.openGameEndView; }
bool BoardProbe::isPrompting() const { return ctrl_.st_->hint.isPrompting; }
bool BoardProbe::isRefreshing() const { return ctrl_.st_->hint.isRefreshing; }

bool BoardProbe::isGameEnding() const {
    // Without a level model the game counts as not ending.
    const shell::LvlDM* model = ctrl_.st_->grid.lvlDM;
    return model ? model->isGameEnding : false;
}

const config::Dictionary_Ser<int, int>& BoardProbe::taskCodeNum() const { return ctrl_.st_->goal.taskCodeNum; }

engine::Camera* BoardProbe::camera() const { return ctrl_.st_->grid.mCamera.get(); }

bool BoardProbe::isNewGuiding() const { return ctrl_.st_->guide.isNewGuiding; }
int BoardProbe::newGuidStep() const { return ctrl_.st_->guide.newGuidStep; }

std::optional<std::vector<Cell>> BoardProbe::guidedCells() const {
    // An empty list is passed on as an empty vector, which is not the same as nullopt: callers
    // must test for the value first.
    const auto cells = ctrl_.GuidedCells();
    if (!cells) return std::nullopt;
    std::vector<Cell> out;
    for (const MapIndex* c : *cells) out.push_back({c->x(), c->y()});
    return out;
}

std::map<int, int> BoardProbe::remainingGoals() const {
    std::map<int, int> left;
    const auto& level = ctrl_.curLevelData();
    if (!level) return left;
    const auto& collected = taskCodeNum();
    for (const auto& [code, goal] : level->target.taskCodeNum) {
        const int* got = collected.Find(code);
        // A code with no entry yet counts as 0 collected. A goal of 10 with 7 collected leaves 3;
        // with 12 collected it gives -2, so the code is left out.
        if (const int n = goal - (got ? *got : 0); n > 0) left[code] = n;
    }
    return left;
}

} // namespace board
