// The game's scenes, built by code: "login" (start-up: the login panel, or with `offline` the
// development start that goes straight to play) and "comb" (the play scene). Each brings its
// camera, UI root and view manager; the subsystems add their objects as they land.
#pragma once

namespace app {

inline constexpr const char* kLoginScene = "login";
inline constexpr const char* kPlayScene = "comb";

void RegisterScenes(bool offline);

} // namespace app
