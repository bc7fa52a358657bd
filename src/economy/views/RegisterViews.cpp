#include "economy/views/RegisterViews.h"

#include "economy/views/RedPackageViews.h"
#include "economy/views/SaveBoxView.h"
#include "economy/views/SignView.h"
#include "economy/views/SpinView.h"
#include "shell/view/UIMgr.h"

namespace economy {

void RegisterViews() {
    RegisterRedPackageViews();
    shell::UIMgr::RegisterView<SignView>();
    shell::UIMgr::RegisterView<SpinView>();
    shell::UIMgr::RegisterView<SaveBoxView>();
}

} // namespace economy
