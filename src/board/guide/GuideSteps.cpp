#include "board/guide/GuideSteps.h"

#include <array>

namespace board {

namespace {
// Reference pixels. Step 1's banner stands above the first level's board rather than over its top
// row, and step 2's hand rests on the rocket itself (the hand's pivot is its fingertip).
const std::array<GuideStep, 12>& Table() {
    static const std::array<GuideStep, 12> table = {{
        {1, "点击方块消除旁边的气球", {0, 0}, false, 1, 520, true, true, "点击消除方块1", 1},
        {2, "现在点击火箭看看会发生什么吧！", {0, 0}, false, 1, -600, true, true, "点击火箭道具2", 2},
        {4, "点击进入提现界面", {150, 0}, false, 1, -100, true, true, "点击提现按钮7", 7},
        {5, "快点击提现按钮立即提现吧！", {0, 150}, true, 1, -100, true, true, "点击立即提现按钮8", 8},
        {6, "多方块可以合成神奇道具，快点击试试吧！", {0, -60}, false, 1, -750, true, true, "点击方块合成道具3", 3},
        {7, "多个神奇道具合并会触发更强效果哦", {0, -60}, false, 1, -750, true, true, "多个道具合成4", 4},
        {8, "我们获得了一颗苹果种子，快去种下它吧！", {0, 0}, true, 1.1f, -100, false, false, "点击果园按钮9", 9},
        {9, "点击地块进行种植", {0, -100}, false, 1, 200, true, true, "点击地块按钮10", 10},
        {10, "种植订单所需的种子可完成订单，获得现金红包", {0, -100}, false, 1, -500, true, true, "点击种植按钮11", 11},
        {11, "浇水可加速果树成熟哦", {0, 100}, true, 1, 0, true, true, "点击浇水按钮12", 12},
        {12, "点击可立即让所有果树成熟", {0, -100}, false, 1, 500, true, true, "点击全部按钮13", 13},
        {13, "全部消除目标中的气球即可通关并获得现金红包", {0, -100}, false, 1, 0, true, true, "点击目标14", 14},
    }};
    return table;
}
} // namespace

std::optional<GuideStep> FindGuideStep(int step) {
    for (const GuideStep& row : Table())
        if (row.step == step) return row;
    return std::nullopt;
}

} // namespace board
