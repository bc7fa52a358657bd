/*
 * Hands each economy screen type to the view manager as a template argument; the red-package
 * screens are registered first through their own helper. Registration opens nothing, so a new
 * screen needs a line here before it can be opened by name.
 */
#include "economy/views/RegisterViews.h"

#include "economy/views/RedPackageViews.h"
#include "economy/views/SaveBoxView.h"
#include "economy/views/SignView.h"
#include "economy/views/SpinView.h"
#include "economy/views/FalseMoneyView.h"
#include "economy/views/GoldWithdrawalView.h"
#include "economy/views/MoneyRecordView.h"
#include "economy/views/RedpackWithdrawalView.h"
#include "shell/view/UIMgr.h"

namespace economy {

void RegisterViews() {
    RegisterRedPackageViews();
    shell::UIMgr::RegisterView<SignView>();
    shell::UIMgr::RegisterView<SpinView>();
    shell::UIMgr::RegisterView<SaveBoxView>();
    shell::UIMgr::RegisterView<RedpackWithdrawalView>();
    shell::UIMgr::RegisterView<GoldWithdrawalView>();
    shell::UIMgr::RegisterView<MoneyRecordView>();
    shell::UIMgr::RegisterView<WXTXView>();
    shell::UIMgr::RegisterView<FalseMoneyView>();
}

} // namespace economy
