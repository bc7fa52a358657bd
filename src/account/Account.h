// The account subsystem's public door: registers its screens with the view manager (so other
// folders and automation open them by name) and opens the update prompt for the controller.
#pragma once

#include <functional>
#include <string>

namespace account {

// PrivateView, ChenMiView, UpdateView, IDView, PersonalCenterView.
void RegisterViews();
// The controller's update prompt (ViewOpener::ShowUpdate).
void ShowUpdate(int isUpdate, const std::string& url, const std::string& desc, std::function<void()> onClose);

} // namespace account
