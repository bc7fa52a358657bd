// The game's scenes, built by code: "login" (start-up) and "comb" (the play scene).
#pragma once

namespace app {

inline constexpr const char* kLoginScene = "login";
inline constexpr const char* kPlayScene = "comb";

void RegisterScenes();

} // namespace app
