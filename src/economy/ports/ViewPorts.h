// The screens and overlays the controller and the money model open, implemented by the shell's
// view manager and the screens' own folders and installed by the app (engine::Services). The
// fallback is ShellViews (LocalLinks.h). The economy only asks; it never lays out a screen.
#pragma once

#include <functional>
#include <string>

namespace economy {

class ViewOpener {
public:
    virtual ~ViewOpener() = default;
    virtual void ShowTips(const std::string& text) = 0;
    // The network-wait overlay.
    virtual void ShowNetWait() = 0;
    virtual void HideNetWait() = 0;
    // The reward screen (GetMoneyView.Show): type 0 gold, 1 coupons, 2 pseudo money; `onTake` (may be
    // empty) runs when the player takes the reward.
    virtual void ShowGetMoney(int type, int titleIndex, std::function<void()> onTake) = 0;
    // The coin effect (ShowMoneyEff).
    virtual void ShowMoneyEff(int type) = 0;
    // The withdrawal-success screen (WXTXView.ShowText) with the paid amount, e.g. "0.3元".
    virtual void ShowWithdrawSuccess(const std::string& text) = 0;
    // The update prompt for isUpdate 1 or 2; `onClose` (may be empty) is its close action.
    virtual void ShowUpdate(int isUpdate, const std::string& url, const std::string& desc,
                            std::function<void()> onClose) = 0;
    // The login screen: whether it is open, and its WeChat-result notice.
    virtual bool IsLoginOpen() const = 0;
    virtual void OnWXLoginComplete(bool hasResult) = 0;

    static ViewOpener& Fallback();
};

} // namespace economy
