// What the SDK manager puts on screen itself: toasts, whose objects it keeps so the loading tip can
// be taken away when the advert answers, and the closing of the network-wait overlay. Installed
// with engine::Services; the fallback is the current scene's view manager (shell::UIMgr).
#pragma once

#include "engine/core/GameObject.h"

#include <string>

namespace sdk {

class SdkScreens {
public:
    virtual ~SdkScreens() = default;
    // The toast's object, or null when the toast has none.
    virtual engine::GameObject* ShowTips(const std::string& text) = 0;
    virtual void CloseWWWLoading() = 0;

    static SdkScreens& Fallback();
};

} // namespace sdk
