// CombCtrl: the boosters — selection, use and stock, and the hammer, spring fist and anvil
// sequences. A booster never costs a move.
#include "board/CombCtrl.h"
#include "board/CombState.h"
#include "board/ElementItem.h"
#include "board/FiringFx.h"
#include "economy/controller/SoundType.h"
#include "economy/record/UserInfo.h"
#include "engine/core/GameObject.h"
#include "shell/event/EventMgr.h"
#include "shell/model/LvlDM.h"

namespace board {

void CombCtrl::ChangeToolState(ToolType tool) {
    ToolType& selected = st_->special.selectTool;
    // Choosing the selected booster again puts it away: t_muchui twice ends at none, while
    // t_muchui followed by t_tanhuangquan ends at the second.
    selected = selected == tool ? ToolType::none : tool;
}

// Fires the selected booster at the element's cell and takes one from the stock.
void CombCtrl::UseTool(ElementItem* ele) {
    if (!ele || !ele->mi) return;
    ToolType& selectTool = st_->special.selectTool;
    const int x = ele->mi->x(), y = ele->mi->y();
    switch (selectTool) {
    case ToolType::t_xiazhuitiekuai: StartCoroutine(IERemove_V_Tool(x)); break;
    case ToolType::t_tanhuangquan: StartCoroutine(IERemove_H_Tool(x, y)); break;
    case ToolType::t_muchui: StartCoroutine(IEHammer(x, y)); break;
    // With nothing selected the method leaves before the stock, the selection or the event is
    // touched.
    case ToolType::none: return;
    }
    economy::UserInfo& user = economy::UserInfo::Instance();
    // The stock is looked up by the selected tool, so this has to come before selectTool, a
    // reference into the shared state, is reset below. The count is not taken below zero.
    if (int* count = user.toolsNumDic.Find(static_cast<int>(selectTool)); count && *count > 0) {
        --*count;
        user.SaveUserInfo(false);
    }
    selectTool = ToolType::none;
    shell::EventMgr::Invoke(shell::EventNames::ChangeToolsState);
}

engine::Sequence CombCtrl::IEHammer(int x, int y) {
    // CanTapEle refuses taps while this is set, so it stays up through the waits until the
    // sequence is done.
    st_->special.isUsingTools = true;
    const engine::Vector3 pos = CellPos(x, y);
    fx::Pull("SFX_Hammer", {pos.x, pos.y + 1, pos.z});
    co_await engine::WaitSeconds{0.7f};

    fx::PlaySound(economy::SoundType::booster_hammer);
    // The cell is read after the wait, so the blow meets whatever lies there by then.
    MapIndex* cell = GetCell(x, y);
    if (ElementItem* e = cell ? cell->Ele() : nullptr) {
        // Asked before the hit, because afterwards the element may have left the cell. One that
        // only lost a layer still fills its cell and needs no refill.
        const bool special = e->IsSpecialType();
        CombEle_CheckSpecial(e, true, false, 0);
        // A fired special refills at the end of its own sequence.
        if (!cell->Ele() && !special) {
            st_->fill.waitFillList.push_back({x, y});
            CheckFill();
        }
    }
    st_->special.isUsingTools = false;
    fx::TrackActivity("使用木椎", 12, st_->grid.lvlDM ? st_->grid.lvlDM->curLevel() : 0);
}

engine::Sequence CombCtrl::IERemove_H_Tool(int x, int y) {
    st_->special.isUsingTools = true;
    if (engine::GameObject* spring = fx::Pull("SFX_Spring", CellPos(x, y))) {
        const engine::Vector3 local = spring->localPosition;
        // The effect is pulled at the tapped cell, but its local x is zeroed, so it keeps the
        // height of the row whichever column was tapped.
        spring->localPosition = {0, local.y, local.z};
    }
    fx::PlaySound(economy::SoundType::booster_boxing);
    std::vector<Cell> emptied;
    for (int i = 0; i < st_->grid.size_x; ++i) {
        HitCell(i, y);
        // Cells found empty after their hit are only noted here. They join the fill list together
        // once the sweep and its closing wait are over.
        if (const MapIndex* cell = GetCell(i, y); cell && !cell->Ele()) emptied.push_back({i, y});
        co_await engine::WaitSeconds{st_->tuning.interal_time_h};
    }
    co_await engine::WaitSeconds{st_->tuning.interal_H_tool_waitTime};
    st_->fill.waitFillList.insert(st_->fill.waitFillList.end(), emptied.begin(), emptied.end());
    CheckFill();
    st_->special.isUsingTools = false;
    fx::TrackActivity("使用弹簧拳", 13, st_->grid.lvlDM ? st_->grid.lvlDM->curLevel() : 0);
}

engine::Sequence CombCtrl::IERemove_V_Tool(int x) {
    st_->special.isUsingTools = true;
    const engine::Vector3 top = CellPos(x, st_->grid.size_y - 1);
    fx::Pull("SFX_Iron", {top.x, top.y + 2, top.z});
    co_await engine::WaitSeconds{0.4f};

    fx::PlaySound(economy::SoundType::booster_anvil);
    std::vector<Cell> emptied;
    // The sweep runs from the top row down: with 8 rows i goes from 7 to 0, with a wait of
    // interal_time_v after each hit.
    for (int i = st_->grid.size_y - 1; i >= 0; --i) {
        HitCell(x, i);
        if (const MapIndex* cell = GetCell(x, i); cell && !cell->Ele()) emptied.push_back({x, i});
        co_await engine::WaitSeconds{st_->tuning.interal_time_v};
    }
    co_await engine::WaitSeconds{st_->tuning.interal_V_tool_waitTime};
    st_->fill.waitFillList.insert(st_->fill.waitFillList.end(), emptied.begin(), emptied.end());
    CheckFill();
    st_->special.isUsingTools = false;
    fx::TrackActivity("使用千斤坠", 14, st_->grid.lvlDM ? st_->grid.lvlDM->curLevel() : 0);
}

} // namespace board
