// The red-packet screens of the economy: the offer (RedPackageView), the reward screen
// (GetMoneyView) and the decorative packet (RedPackageItem). RegisterRedPackageViews makes the views
// open by name and the packet usable in layouts; the app calls it once at start-up.
#pragma once

namespace economy {

void RegisterRedPackageViews();

} // namespace economy
