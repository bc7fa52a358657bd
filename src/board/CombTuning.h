// The board's timing and speed values, in seconds (speeds in world units per second). A step time
// paces a sweep from cell to cell; a wait-fill time is the pause between a sweep's last hit and the
// fill that follows it, so the player sees the hole before it closes.
#pragma once

namespace board {

struct CombTuning {
    // Drops and merges.
    float eleDropSpeed = 15;        // a falling element's speed
    float delayTimeFillEle = 0.1f;  // from a removal to its fill; also a merging element's flight

    // Single specials (CombCtrl_special.cpp).
    float interal_time_h = 0.04f;  // step of the rockets, their combinations and the spring fist
    float interal_time_h_waitfill = 0.2f;
    float interal_time_v_waitfill = 0.1f;
    float interal_time_e_waitfill = 0.2f;
    float interal_time_j_waitfill = 0.2f;

    // Combinations (CombCtrl_combine.cpp).
    float interal_time_j_j = 0.04f;         // step of the ball + ball rings
    float interal_time_j_e_remove = 0.2f;   // between the converted specials firing
    float interal_time_h_v_waitfill = 0.2f;
    float interal_time_e_hv_waitfill = 0.2f;
    float interal_time_e_e_waitfill = 0.2f;
    float interal_time_j_e_waitfill = 0.2f;
    float interal_time_j_hv_waitfill = 0.2f;
    float interal_time_j_j_waitfill = 0.2f;

    // Boosters (CombCtrl_tools.cpp).
    float interal_H_tool_waitTime = 0.5f;
    float interal_V_tool_waitTime = 0.5f;
    float interal_time_v = 0.04f;  // step of the anvil down its column
};

} // namespace board
