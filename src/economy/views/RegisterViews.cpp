#include "economy/views/RegisterViews.h"

#include "economy/views/FalseMoneyView.h"
#include "economy/views/GoldWithdrawalView.h"
#include "economy/views/MoneyRecordView.h"
#include "economy/views/RedpackWithdrawalView.h"
#include "shell/view/UIMgr.h"

namespace economy {

void RegisterViews() {
    shell::UIMgr::RegisterView<RedpackWithdrawalView>();
    shell::UIMgr::RegisterView<GoldWithdrawalView>();
    shell::UIMgr::RegisterView<MoneyRecordView>();
    shell::UIMgr::RegisterView<WXTXView>();
    shell::UIMgr::RegisterView<FalseMoneyView>();
}

} // namespace economy
