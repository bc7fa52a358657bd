/*
 * Registers the account screens with the view manager and hands an update prompt, together with
 * its close callback, to UpdateView.
 */
#include "account/Account.h"

#include "account/IDView.h"
#include "account/NoticeViews.h"
#include "account/PersonalCenterView.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

namespace account {

void RegisterViews() {
    shell::UIMgr::RegisterView<PrivateView>();
    shell::UIMgr::RegisterView<ChenMiView>();
    shell::UIMgr::RegisterView<UpdateView>();
    shell::UIMgr::RegisterView<IDView>();
    shell::UIMgr::RegisterView<PersonalCenterView>();
}

// A null result means no view took onClose, so it never runs and the warning is the only trace.
void ShowUpdate(int isUpdate, const std::string& url, const std::string& desc, std::function<void()> onClose) {
    if (!UpdateView::Show(isUpdate, url, desc, std::move(onClose)))
        spdlog::warn("[account] the update prompt ({}) could not open", isUpdate);
}

} // namespace account
