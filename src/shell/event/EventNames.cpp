/*
 * Turns an event value into its name by using the value as an index into a compile-time table, so
 * the strings must stay in enumerator order.
 */
#include "shell/event/EventNames.h"

#include <array>

namespace shell {
namespace {
constexpr std::array<std::string_view, kEventNameCount> kNames{
    "Demo", "ChangeGold", "ChangeLevelTarget", "ChangeLevelLimit", "CompleteOneTarget", "CompleteLevelAllTarget",
    "ChangeToolsState", "PlantSeed", "CompleteGroundOrderTask", "CompleteGroundOrderAllTask", "OpenPlantView",
    "WaterOrWromTree", "RefreshMoney", "OnAddMoneyShowEff", "OnAddMoneyShow_Title", "OnBtnGardenShow_Title",
    "OnCheckPoint_spin", "OnCheckPoint_sign", "OnCheckPoint_box", "OnCheckPoint_WaterOrWorm", "OnCheckFeed_Offset",
    "OnVideoSuccess_RewardRedpack", "OnVideoSuccess_RewardRedpack_Box", "OnAddBoxShow_Title", "OnAddBoxShowEff",
    "OnAddFalseMoneyShowEff", "OnCheckPointMoneyEvent"};
static_assert(kNames.size() == static_cast<std::size_t>(EventNames::OnCheckPointMoneyEvent) + 1);
} // namespace

std::string_view EventName(EventNames name) {
    const auto index = static_cast<std::size_t>(name);
    // A negative value such as -1 becomes a huge size_t, so this single comparison rejects it as
    // well as 27 and above.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

} // namespace shell
