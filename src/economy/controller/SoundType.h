// Every sound clip the game plays; each constant is the clip's asset name.
#pragma once

namespace economy::SoundType {

// Gives callers one named constant for each clip, so that a misspelt sound fails to compile and
// does not turn into an unknown asset name at run time. Being inline constexpr, the constants can
// be included from many source files and still have a single definition.
inline constexpr const char* bgm = "bgm";
inline constexpr const char* bomb = "bomb";
inline constexpr const char* bomb_bomb = "bomb_bomb";
inline constexpr const char* booster_hammer = "booster_hammer";
inline constexpr const char* booster_boxing = "booster_boxing";
inline constexpr const char* booster_anvil = "booster_anvil";
inline constexpr const char* combo_disco = "combo_disco";
inline constexpr const char* combo_explode = "combo_explode";
inline constexpr const char* item_fusion_explode = "item_fusion_explode";
inline constexpr const char* item_place = "item_place";
inline constexpr const char* ui_click = "ui_click";
inline constexpr const char* win = "win";
inline constexpr const char* ui_popup_star = "ui_popup_star";
inline constexpr const char* ui_popup_star1 = "ui_popup_star1";
inline constexpr const char* ui_popup_star2 = "ui_popup_star2";
inline constexpr const char* ui_popup_star3 = "ui_popup_star3";
inline constexpr const char* ui_coin_collect = "ui_coin_collect";
// The constants from here to change_left_step differ from their strings, so search the assets by
// the string: fail plays "level_failed" and spin plays "zhuanpan". Renaming a constant is free,
// but changing a string needs a matching asset.
inline constexpr const char* fail = "level_failed";
inline constexpr const char* water_worm = "jiaochuichuchong";
inline constexpr const char* redpack_show = "hongbaolaile";
inline constexpr const char* spin = "zhuanpan";
inline constexpr const char* change_left_step = "disco_event_collect";
inline constexpr const char* coin_reward = "coin_reward";

} // namespace economy::SoundType
