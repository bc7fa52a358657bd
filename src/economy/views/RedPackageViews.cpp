/*
 * Registers the offer and reward screens with UIMgr and the decorative packet with the layouts, in
 * one start-up call.
 */
#include "economy/views/RedPackageViews.h"

#include "economy/views/GetMoneyView.h"
#include "economy/views/RedPackageItem.h"
#include "economy/views/RedPackageView.h"
#include "shell/view/UIMgr.h"

namespace economy {

void RegisterRedPackageViews() {
    shell::UIMgr::RegisterView<RedPackageView>();
    shell::UIMgr::RegisterView<GetMoneyView>();
    RedPackageItem::RegisterLayoutType();
}

} // namespace economy
