// Analytics vocabulary: event names and the keys their maps use. Texts go in the text map,
// `*_value`, level and money counts in the integer map, times in the decimal map; every event's text
// map also carries kv_game_version (added by SDKMgr::TrackEventArray).
// NOTE: `event_name_PullzeGame` ("PullzeGame") keeps its established spelling.
#pragma once

namespace sdk {

struct SenKeys {
    // Events.
    static constexpr const char* event_name_PullzeGame = "PullzeGame";
    static constexpr const char* event_name_OrchardGame = "OrchardGame";
    static constexpr const char* event_name_pop_show = "pop_show";
    static constexpr const char* event_name_pop_click = "pop_click";
    static constexpr const char* event_name_packet_withdraw = "packet_withdraw";
    static constexpr const char* event_name_gold_withdraw = "gold_withdraw";
    static constexpr const char* event_name_Turntable = "Turntable";
    static constexpr const char* event_name_clock_on = "clock_on";
    static constexpr const char* event_name_safe_box = "safe_box";
    static constexpr const char* event_name_packet_new_user_guide = "new_user_guide";

    // Text keys.
    static constexpr const char* event_kv_activity_state = "activity_state";
    static constexpr const char* event_kv_pop_title = "pop_title";
    static constexpr const char* kv_pop_button_element = "pop_button_element";
    static constexpr const char* kv_packet_kind = "packet_kind";
    static constexpr const char* kv_reward_kind = "reward_kind";
    static constexpr const char* kv_fruit_type = "fruit_type";
    static constexpr const char* kv_game_version = "game_version";

    // Integer keys.
    static constexpr const char* event_kv_activity_state_value = "activity_state_value";
    static constexpr const char* kv_level_number = "level_number";
    static constexpr const char* kv_reward_number = "reward_number";
    static constexpr const char* kv_packet_money = "packet_money";
    static constexpr const char* kv_is_need_view_ad = "is_need_view_ad";  // 0 or 1

    // Decimal keys.
    static constexpr const char* kv_start_time = "start_time";
    static constexpr const char* kv_success_time = "success_time";
    static constexpr const char* kv_reward_number_f = "reward_number_f";
};

} // namespace sdk
