// Small helpers for the daily features' analytics (the advert sink adds "game_version").
#pragma once

#include "economy/ports/HostPorts.h"

#include <map>
#include <string>

namespace economy::daily {

void Track(const std::string& name, std::map<std::string, std::string> strings, std::map<std::string, long long> ints = {});
// "pop_show" with the screen's title and the current level.
void TrackPopShow(const std::string& title);
// "pop_click" with "pop_button_element" "点击关闭" and the current level.
void TrackPopClose();
// A random interstitial with the advert tuning's chance and delay.
void ShowViewInter(const std::string& placementId);

} // namespace economy::daily
