#include "board/automation/BoardProbe.h"

#include "board/CombState.h"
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
    const shell::LvlDM* model = ctrl_.st_->grid.lvlDM;
    return model ? model->isGameEnding : false;
}

const config::Dictionary_Ser<int, int>& BoardProbe::taskCodeNum() const { return ctrl_.st_->goal.taskCodeNum; }

engine::Camera* BoardProbe::camera() const { return ctrl_.st_->grid.mCamera.get(); }

} // namespace board
