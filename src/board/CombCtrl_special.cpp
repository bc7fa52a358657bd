// CombCtrl: the special elements — a group of five or more merging into the tapped cell, and the
// sequences of the row and column rockets, the bomb and the colour ball, with their chains.
#include "board/CombCtrl.h"
#include "board/CombState.h"
#include "board/ElementItem.h"
#include "board/FiringFx.h"
#include "board/rules/ElementSpecials.h"
#include "economy/controller/SoundType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "shell/model/LvlDM.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace board {

namespace {

// One big-group tap: whether the merge effect was shown, and the element at the tapped cell.
struct MergeRecord {
    // All flights of one merge share this record. The first to land sets the flag, so the merge
    // effect plays once and not once per block.
    bool comp = false;
    engine::Weak<ElementItem> eff_ele;
    engine::Vector3 pos;
};

} // namespace

ElementItem* RememberedEle::get() const {
    ElementItem* e = ele.get();
    // An element remembered at count 3 is returned while its count still reads 3. Once it reads 4,
    // or the object is gone, the caller gets nullptr and has to skip it.
    return e && e->recoveryTimes == recoveryTimes ? e : nullptr;
}

engine::Vector3 CombCtrl::CellPos(int x, int y) const {
    if (const MapIndex* cell = GetCell(x, y)) return cell->pos();
    // Where there is no cell the position comes from the pitch alone: with interal 0 and eleSize
    // 1, coordinates (3, 8) give (3, 8, 0).
    const float pitch = st_->grid.interal + st_->grid.eleSize;
    return {pitch * x, pitch * y, 0};
}

// Rocket steps, bomb squares and the row and column boosters strike through here, so a special
// lying in their path fires too. Coordinates without a cell are skipped.
void CombCtrl::HitCell(int x, int y) {
    MapIndex* cell = GetCell(x, y);
    if (!cell) return;
    ElementItem* e = cell->Ele();
    CombEle_CheckSpecial(e, e != nullptr, false, 0);
}

// The tapped block turns into the special; the rest of the group flies into it and goes back to
// the pool, and their cells fill after the flight.
void CombCtrl::CombToSpecial(const std::vector<MapIndex*>& group, int hitSource) {
    if (group.empty()) return;
    // The caller must put the tapped cell first: the other blocks fly to it, and it alone keeps
    // its element.
    MapIndex* tapped = group.front();
    ElementItem* tappedEle = tapped->Ele();
    if (!tappedEle) return;
    const shell::LvlDM& model = *st_->grid.lvlDM;
    const float flight = st_->tuning.delayTimeFillEle;
    // The tapped element's code has to be read before ResetEleInfo replaces it below. The dice
    // roll and the catalogue lookup go in as callbacks, so the rule itself needs neither the
    // engine's random source nor the model.
    const int code = SpecialCodeForGroup(
        group.size(), tappedEle->Code(), [] { return engine::Random::Range(0, 100); },
        [&model](int c) { return model.GetEleSpecialCodeByOrginCode_TypeJ(c); });
    // The flight callbacks run after this method has returned, so they keep the record alive
    // through a shared pointer.
    auto record = std::make_shared<MergeRecord>();
    record->eff_ele = tappedEle;
    record->pos = tapped->pos();

    // Only what lies on and beside the tapped cell is hit; the special itself stays.
    if (const Row* row = model.GetEleByCode(code)) tappedEle->ResetEleInfo(row);
    else spdlog::error("[board] the catalogue has no special of code {}; the tapped block stays", code);
    CombEle(tappedEle, true, true, true, false, hitSource, false);

    std::vector<Cell> remembered;
    engine::Weak<CombCtrl> self(this);
    // Index 0 is the tapped cell. It holds the new special and must not be queued for filling, so
    // a group of five queues four cells.
    for (std::size_t i = 1; i < group.size(); ++i) {
        MapIndex* cell = group[i];
        remembered.push_back({cell->x(), cell->y()});
        ElementItem* e = cell->Ele();
        if (!e) continue;
        // The cell lets go first: a cell still dropping stops its element's tweens when released.
        CombEle(e, true, true, true, true, hitSource, false);
        e->SetLightState(true);
        engine::GameObject* go = e->go();
        engine::Tweens::Scale(go, go->localScale * 1.2f, 0.1f);
        engine::Weak<ElementItem> flying(e);
        engine::Tweens::Move(go, record->pos, flight)
            .SetDelay(0.15f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self, flying, record] {
                // The board or the element may be gone when the flight ends, so both weak handles
                // are checked before the element goes back to the pool.
                CombCtrl* ctrl = self.get();
                if (ElementItem* f = flying.get(); f && ctrl) ctrl->PushEle(f);
                if (!record->comp && record->eff_ele) {
                    record->comp = true;
                    fx::Pull("SFX_Compound", record->pos);
                }
            });
    }
    auto& waiting = st_->fill.waitFillList;
    waiting.insert(waiting.end(), remembered.begin(), remembered.end());
    Invoke("CheckFill", [this] { CheckFill(); }, flight);
}

// CombEle comes here when a special is hit with checkSpecail set. Each of the four types starts
// its own coroutine, so a chained special runs beside the sequence that hit it; other types do
// nothing.
void CombCtrl::RemoveSpecial(ElementItem* ele) {
    if (!ele || !ele->eleInfo) return;
    if (ele->Is(ElementType::h)) RemoveH(ele);
    else if (ele->Is(ElementType::v)) RemoveV(ele);
    else if (ele->Is(ElementType::e)) RemoveE(ele);
    else if (ele->Is(ElementType::j)) RemoveJ(ele);
}

void CombCtrl::RemoveH(ElementItem* ele) {
    // The sequence gets coordinates and not the element, because it takes the element out of its
    // cell at the start and runs on without it. An element without a cell fires nothing.
    if (ele && ele->mi) StartCoroutine(IERemoveH(ele->mi->x(), ele->mi->y()));
}
void CombCtrl::RemoveV(ElementItem* ele) {
    if (ele && ele->mi) StartCoroutine(IERemoveV(ele->mi->x(), ele->mi->y()));
}
void CombCtrl::RemoveE(ElementItem* ele) {
    if (ele && ele->mi) StartCoroutine(IERemoveE(ele->mi->x(), ele->mi->y()));
}
void CombCtrl::RemoveJ(ElementItem* ele) {
    if (ele && ele->mi) StartCoroutine(IERemoveJ(ele->mi->x(), ele->mi->y()));
}

engine::Sequence CombCtrl::IERemoveH(int x, int y) {
    const CombTuning& t = st_->tuning;
    // CanTapEle needs this counter at zero. Specials set off on the way add to it: a rocket that
    // fires a bomb makes it 2, and the board stays closed to taps until both have counted down.
    ++st_->special.tapSpecialTimes;
    // checkSpecail is off here: with it on, CombEle would see a special and start the rocket's
    // sequence again instead of removing the rocket.
    if (MapIndex* cell = GetCell(x, y)) CombEle(cell->Ele(), true, false, false, true, 0, false);
    const engine::Vector3 pos = CellPos(x, y);
    for (const float dx : {-20.0f, 20.0f}) fx::MoveLinear(fx::Pull("SFX_Rockets_trail_X", pos), {pos.x + dx, pos.y, pos.z}, 1);
    fx::PlaySound(economy::SoundType::combo_explode);
    // The cells of one step are hit together, and the wait after each step paces the hits along
    // the row. A hit meets whatever lies in the cell at that moment.
    for (const auto& step : RowRocketPlan(x, y, st_->grid.size_x)) {
        for (const Cell c : step) HitCell(c.x, c.y);
        co_await engine::WaitSeconds{t.interal_time_h};
    }
    co_await engine::WaitSeconds{t.interal_time_h_waitfill};
    --st_->special.tapSpecialTimes;
    CheckFill();
}

engine::Sequence CombCtrl::IERemoveV(int x, int y) {
    const CombTuning& t = st_->tuning;
    ++st_->special.tapSpecialTimes;
    if (MapIndex* cell = GetCell(x, y)) CombEle(cell->Ele(), true, false, false, true, 0, false);
    const engine::Vector3 pos = CellPos(x, y);
    for (const float dy : {-20.0f, 20.0f}) fx::MoveLinear(fx::Pull("SFX_Rockets_trail_Y", pos), {pos.x, pos.y + dy, pos.z}, 1);
    fx::PlaySound(economy::SoundType::combo_explode);
    for (const auto& step : ColumnRocketPlan(x, y, st_->grid.size_y)) {
        for (const Cell c : step) HitCell(c.x, c.y);
        co_await engine::WaitSeconds{t.interal_time_h};
    }
    co_await engine::WaitSeconds{t.interal_time_v_waitfill};
    --st_->special.tapSpecialTimes;
    CheckFill();
}

engine::Sequence CombCtrl::IERemoveE(int x, int y) {
    ++st_->special.tapSpecialTimes;
    BombBlast blast;
    blast.radius = 1;
    blast.effect = "SFX_Bonb_normal";
    blast.blastSound = economy::SoundType::bomb;
    blast.fuse = 0.5f;
    blast.settle = st_->tuning.interal_time_e_waitfill;
    blast.shrink = true;
    // IEBombBlast neither counts nor refills, so this caller does both around it. The counter
    // covers the 0.5 s fuse and the settling time, and CheckFill runs once the bomb's cell is no
    // longer held.
    co_await IEBombBlast(x, y, blast);
    --st_->special.tapSpecialTimes;
    CheckFill();
}

// The blast is taken by value because the sequence reads it again after its waits, when a caller's
// own copy could be gone.
engine::Sequence CombCtrl::IEBombBlast(int x, int y, BombBlast blast) {
    MapIndex* cell = GetCell(x, y);
    if (blast.shrink)
        if (ElementItem* bomb = cell ? cell->Ele() : nullptr) {
            engine::GameObject* go = bomb->go();
            engine::Tweens::Scale(go, go->localScale * 0.5f, 0.2f);
            // A burning bomb is not hit again by what else lands on its cell.
            bomb->isPlayingRemoveEff = true;
        }
    auto& held = st_->fill.waitingRemoveVDic;
    // Listed before the fuse wait, so the hold covers the whole burn. Bombs at (2, 4) and (2, 5)
    // give held[2] = {4, 5}.
    held[x].push_back(y);
    fx::Pull(blast.effect, CellPos(x, y));
    if (!blast.litSound.empty()) fx::PlaySound(blast.litSound);
    co_await engine::WaitSeconds{blast.fuse};

    if (!blast.blastSound.empty()) fx::PlaySound(blast.blastSound);
    // CombEle returns early while this flag is set, so it has to drop before the blast, or the
    // bomb would stay in its cell.
    if (blast.shrink)
        if (ElementItem* e = cell ? cell->Ele() : nullptr) e->isPlayingRemoveEff = false;
    const BoardQuery& board = *this;
    for (const Cell c : BlastSquare(x, y, blast.radius, board.sizeX(), board.sizeY())) {
        if (c == Cell{x, y}) {
            // The bomb's own cell: what lies there is removed, not fired.
            if (cell) CombEle(cell->Ele(), cell->Ele() != nullptr, false, false, true, 0, false);
        } else {
            HitCell(c.x, c.y);
        }
    }
    co_await engine::WaitSeconds{blast.settle};

    // Looked up afresh, since other bombs may have changed the map during the waits. One entry
    // goes per bomb: from {4, 5} the bomb in row 4 leaves {5}, and the column is dropped with its
    // last row.
    if (auto it = held.find(x); it != held.end()) {
        auto& rows = it->second;
        if (auto r = std::find(rows.begin(), rows.end(), y); r != rows.end()) rows.erase(r);
        if (rows.empty()) held.erase(it);
    }
}

// The ball picks every element of its colour, draws a line to each, and after a beat removes them
// all with itself. Targets another sequence took meanwhile are left alone.
engine::Sequence CombCtrl::IERemoveJ(int x, int y) {
    MapIndex* cell = GetCell(x, y);
    ElementItem* ballEle = cell ? cell->Ele() : nullptr;
    // Leaving before the counter is raised means there is nothing to count down.
    if (!ballEle) co_return;
    const int h = GetHitSourceCount();
    ++st_->special.tapSpecialTimes;
    const int c = ballEle->eleInfo ? ballEle->eleInfo->ConnectCode : 0;
    // While this flag is up CombEle turns away hits on the ball, so a rocket or bomb cannot fire
    // it a second time during the waits.
    ballEle->isPlayingRemoveEff = true;
    const RememberedEle ball{ballEle, ballEle->recoveryTimes};
    const engine::Vector3 pos = cell->pos();
    engine::GameObject* ballEff = fx::Pull("SFX_Same_Ball", pos);
    fx::ShowCode(ballEff, c);
    co_await engine::WaitFrame{};

    std::vector<RememberedEle> targets;
    for (int tx = 0; tx < st_->grid.size_x; ++tx)
        for (int ty = 0; ty < st_->grid.size_y; ++ty) {
            const MapIndex* m = GetCell(tx, ty);
            ElementItem* e = m ? m->Ele() : nullptr;
            // Elements already marked by another ball are passed over, so two balls of one colour
            // do not claim the same target at once.
            if (!e || e->isWaitingBoom || e->Code() != c) continue;
            e->isWaitingBoom = true;
            targets.push_back({e, e->recoveryTimes});
        }
    std::vector<engine::GameObject*> lines;
    for (const RememberedEle& t : targets) {
        ElementItem* e = t.get();
        if (!e || !e->mi) continue;
        auto [line, end] = CreateBallLine(pos, e->mi->pos());
        lines.push_back(line);
        lines.push_back(end);
        e->Shake();
    }
    co_await engine::WaitSeconds{0.7f};

    if (ElementItem* b = ball.get()) b->isPlayingRemoveEff = false;
    if (ElementItem* now = cell->Ele()) CombEle(now, true, true, h);
    fx::Push(ballEff);
    for (engine::GameObject* line : lines) fx::Push(line);
    for (const RememberedEle& t : targets) {
        ElementItem* e = t.get();
        if (!e) continue;
        // The mark goes before the hit: CombEle can refuse a marked element, and one that only
        // loses a layer must stay open to later hits.
        e->isWaitingBoom = false;
        CombEle(e, true, true, h);
    }
    co_await engine::WaitSeconds{st_->tuning.interal_time_j_waitfill};
    --st_->special.tapSpecialTimes;
    CheckFill();
}

std::pair<engine::GameObject*, engine::GameObject*> CombCtrl::CreateBallLine(engine::Vector3 startPos,
                                                                            engine::Vector3 endPos) {
    engine::GameObject* line = fx::Pull("Same_Ball_Line", startPos);
    if (line) {
        const float dx = endPos.x - startPos.x, dy = endPos.y - startPos.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // acos gives 0 to 180 degrees, so the sign comes from the heights. From (0, 0) to (3, -4)
        // the distance is 5 and 3/5 gives about 53 degrees, turned to -53 because the end lies
        // lower; the length scale is 0.6. The clamp keeps rounding from pushing the ratio past 1,
        // where acos yields NaN, and a zero distance skips the division.
        float angle = distance > 0 ? std::acos(std::clamp(dx / distance, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float> : 0;
        if (endPos.y < startPos.y) angle = -angle;
        line->SetRotation(angle);
        line->localScale = {distance * 0.12f, 1, 1};
    }
    engine::GameObject* end = fx::Pull("SFX_Same_Ball_line", endPos);
    return {line, end};
}

} // namespace board
