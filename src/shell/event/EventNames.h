// The closed set of bus events. Values are fixed: other records and logs may carry them as numbers.
// NOTE: `WaterOrWromTree` and `deleagteDic` (EventMgr) keep their established spellings.
#pragma once

#include <cstdint>
#include <string_view>

namespace shell {

enum class EventNames : std::int32_t {
    Demo = 0,
    ChangeGold = 1,
    ChangeLevelTarget = 2,
    ChangeLevelLimit = 3,
    CompleteOneTarget = 4,
    CompleteLevelAllTarget = 5,
    ChangeToolsState = 6,
    PlantSeed = 7,
    CompleteGroundOrderTask = 8,
    CompleteGroundOrderAllTask = 9,
    OpenPlantView = 10,
    WaterOrWromTree = 11,
    RefreshMoney = 12,
    OnAddMoneyShowEff = 13,
    OnAddMoneyShow_Title = 14,
    OnBtnGardenShow_Title = 15,
    OnCheckPoint_spin = 16,
    OnCheckPoint_sign = 17,
    OnCheckPoint_box = 18,
    OnCheckPoint_WaterOrWorm = 19,
    OnCheckFeed_Offset = 20,
    OnVideoSuccess_RewardRedpack = 21,
    OnVideoSuccess_RewardRedpack_Box = 22,
    OnAddBoxShow_Title = 23,
    OnAddBoxShowEff = 24,
    OnAddFalseMoneyShowEff = 25,
    OnCheckPointMoneyEvent = 26,
};

inline constexpr int kEventNameCount = 27;

// The enumerator's name ("RefreshMoney"); empty for a value outside the set.
std::string_view EventName(EventNames name);

} // namespace shell
