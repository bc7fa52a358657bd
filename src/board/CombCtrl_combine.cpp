// CombCtrl: combinations of touching specials — the choice, the merge into the tapped cell, and the
// sequences rockets only, rocket + bomb, bomb + bomb, ball + bomb, ball + rocket and ball + ball.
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

namespace board {

// The first cell of the cluster is the centre the others merge into. With two or more cells,
// ChooseCombination picks one kind from the element types found, and the matching sequence is
// started; None starts nothing.
void CombCtrl::RemoveSpecialList(const std::vector<MapIndex*>& cluster) {
    if (cluster.empty()) return;
    if (cluster.size() == 1) {
        RemoveSpecial(cluster.front()->Ele());
        return;
    }
    std::vector<std::string> types;
    for (const MapIndex* m : cluster)
        if (const ElementItem* e = m->Ele(); e && e->eleInfo) types.push_back(e->eleInfo->EleType);
    const Combination kind = ChooseCombination(types);
    spdlog::debug("[board] combination {} of {} specials", CombinationName(kind), cluster.size());
    // Each sequence takes its list by value: it runs on over many frames, when the caller's vector
    // behind this reference may be gone.
    switch (kind) {
    case Combination::J_J: StartCoroutine(IEJ_J(cluster)); break;
    case Combination::J_E: StartCoroutine(IEJ_E(cluster)); break;
    case Combination::J_HV: StartCoroutine(IEJ_HV(cluster)); break;
    case Combination::E_E: StartCoroutine(IEE_E(cluster)); break;
    case Combination::HV_E: StartCoroutine(IEHV_E(cluster)); break;
    case Combination::HV: StartCoroutine(IEHV(cluster)); break;
    case Combination::None: break;
    }
}

// The touching specials merge into the tapped cell: the tapped one is removed there, the others fly
// in and go back to the pool.
engine::Sequence CombCtrl::IECombSpAll(std::vector<MapIndex*> list, bool checkAround) {
    const float flight = st_->tuning.delayTimeFillEle;
    // Taken once, so that all elements flying in carry the same number: RemoveAroundEleObs passes
    // over an obstacle whose list already holds it, and one beside two of them loses a single
    // layer.
    const int h = GetHitSourceCount();
    MapIndex* centre = list.front();
    CombEle(centre->Ele(), true, false, false, true, 0, false);
    engine::Weak<CombCtrl> self(this);
    for (std::size_t i = 1; i < list.size(); ++i) {
        ElementItem* e = list[i]->Ele();
        if (!e) continue;
        // The element leaves its cell here but must outlive the call, since the tween below still
        // moves it; the end of the tween hands it to PushEle.
        CombEle(e, true, checkAround, true, true, h, false);
        // Board and element are held weakly because either may be gone when the flight ends; then
        // nothing is returned.
        engine::Weak<ElementItem> flying(e);
        engine::Tweens::Move(e->go(), centre->pos(), flight)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self, flying] {
                CombCtrl* ctrl = self.get();
                if (ElementItem* f = flying.get(); f && ctrl) ctrl->PushEle(f);
            });
    }
    co_await engine::WaitSeconds{flight};
}

// Rockets only: a cross through the tapped cell. tapSpecialTimes stays raised from before the
// first wait until just before CheckFill, so a CheckGameOver reached from that fill no longer
// finds this sequence counted.
engine::Sequence CombCtrl::IEHV(std::vector<MapIndex*> list) {
    ++st_->special.tapSpecialTimes;
    const int x = list.front()->x(), y = list.front()->y();
    co_await IECombSpAll(list, true);
    const engine::Vector3 pos = CellPos(x, y);
    // The trails are only the picture, two up and down and two left and right; the hits come from
    // the plan below, on their own timing.
    for (const float d : {-20.0f, 20.0f}) fx::MoveLinear(fx::Pull("SFX_Rockets_trail_Y", pos), {pos.x, pos.y + d, pos.z}, 1);
    for (const float d : {-20.0f, 20.0f}) fx::MoveLinear(fx::Pull("SFX_Rockets_trail_X", pos), {pos.x + d, pos.y, pos.z}, 1);
    fx::PlaySound(economy::SoundType::combo_explode);
    for (const auto& step : CrossRocketPlan(x, y, st_->grid.size_x, st_->grid.size_y)) {
        for (const Cell c : step) HitCell(c.x, c.y);
        co_await engine::WaitSeconds{st_->tuning.interal_time_h};
    }
    co_await engine::WaitSeconds{st_->tuning.interal_time_h_v_waitfill};
    --st_->special.tapSpecialTimes;
    CheckFill();
}

engine::Sequence CombCtrl::IEHV_E(std::vector<MapIndex*> list) {
    ++st_->special.tapSpecialTimes;
    const int x = list.front()->x(), y = list.front()->y();
    co_await IECombSpAll(list, true);
    fx::Pull("SFX_Rocket+Bomb", CellPos(x, y));
    fx::PlaySound(economy::SoundType::item_fusion_explode);
    co_await engine::WaitSeconds{0.9f};

    auto trail = [this](int cx, int cy, bool horizontal) {
        if (!CheckInArea(cx, cy)) return;
        const engine::Vector3 p = CellPos(cx, cy);
        for (const float d : {-20.0f, 20.0f}) {
            const engine::Vector3 to = horizontal ? engine::Vector3{p.x + d, p.y, p.z} : engine::Vector3{p.x, p.y + d, p.z};
            fx::MoveLinear(fx::Pull("SFX_Rockets_trail_XY", p), to, 1);
        }
    };
    // Six trails of two pieces each, along three rows and three columns. Those starting outside
    // the grid are left out: a tap at (0, 4) drops the column x - 1 = -1, which leaves five
    // trails, or ten pieces, if the others lie inside.
    trail(x, y - 1, true);
    trail(x, y, true);
    trail(x, y, false);
    trail(x, y + 1, true);
    trail(x - 1, y, false);
    trail(x + 1, y, false);
    for (const auto& step : BandRocketPlan(x, y, st_->grid.size_x, st_->grid.size_y)) {
        for (const Cell c : step) HitCell(c.x, c.y);
        co_await engine::WaitSeconds{st_->tuning.interal_time_h};
    }
    co_await engine::WaitSeconds{st_->tuning.interal_time_e_hv_waitfill};
    --st_->special.tapSpecialTimes;
    CheckFill();
}

// Bomb + bomb is one blast of radius 2. The wait before the fill travels along as blast.settle, so
// CheckFill follows the blast with no separate wait here.
engine::Sequence CombCtrl::IEE_E(std::vector<MapIndex*> list) {
    ++st_->special.tapSpecialTimes;
    const int x = list.front()->x(), y = list.front()->y();
    co_await IECombSpAll(list, true);
    BombBlast blast;
    blast.radius = 2;
    blast.effect = "SFX_Bonb_big";
    blast.litSound = economy::SoundType::bomb_bomb;
    blast.fuse = 1.8f;
    blast.settle = st_->tuning.interal_time_e_e_waitfill;
    co_await IEBombBlast(x, y, blast);
    --st_->special.tapSpecialTimes;
    CheckFill();
}

// No coroutine itself: the list is moved into IEJ_Convert's own parameter, so the returned
// sequence owns it after this call ends.
engine::Sequence CombCtrl::IEJ_E(std::vector<MapIndex*> list) { return IEJ_Convert(std::move(list), true); }

engine::Sequence CombCtrl::IEJ_HV(std::vector<MapIndex*> list) { return IEJ_Convert(std::move(list), false); }

// Ball + bomb and ball + rocket: every element of the ball's colour turns into a bomb (or a rocket
// of either direction), then they fire one after another.
engine::Sequence CombCtrl::IEJ_Convert(std::vector<MapIndex*> list, bool toBomb) {
    // The colour, before the merge takes the ball away.
    int c = 1;
    // The first ball in the list sets the colour through its ConnectCode; a second one is not
    // looked at. Without a ball, 1 stays.
    for (const MapIndex* m : list)
        if (const ElementItem* e = m->Ele(); e && e->Is(ElementType::j)) {
            c = e->eleInfo->ConnectCode;
            break;
        }
    ++st_->special.tapSpecialTimes;
    const int x = list.front()->x(), y = list.front()->y();
    co_await IECombSpAll(list, true);

    const engine::Vector3 centre = CellPos(x, y);
    engine::GameObject* ballEff = fx::Pull("SFX_Same_Ball", centre);
    fx::ShowCode(ballEff, 0);
    std::vector<RememberedEle> targets;
    std::vector<engine::GameObject*> effects;
    // Top row first, left to right; the targets fire later in this same order.
    for (int ty = st_->grid.size_y - 1; ty >= 0; --ty)
        for (int tx = 0; tx < st_->grid.size_x; ++tx) {
            const MapIndex* m = GetCell(tx, ty);
            ElementItem* e = m ? m->Ele() : nullptr;
            if (!e || e->Code() != c) continue;
            e->isWaitingBoom = true;
            // Elements are pooled, so a pointer alone could later mean a reused one. recoveryTimes
            // is stored beside it, and get() is asked again after the waits; on null the target is
            // skipped.
            targets.push_back({e, e->recoveryTimes});
            auto [line, end] = CreateBallLine(centre, m->pos());
            effects.push_back(line);
            effects.push_back(end);
        }
    co_await engine::WaitSeconds{0.4f};

    for (const RememberedEle& t : targets) {
        ElementItem* e = t.get();
        if (!e) continue;
        // Drawn anew for each target, so one ball can make rockets of both directions. Without a
        // catalogue row the element keeps its old info and still takes its turn below.
        const int code = toBomb ? kBombCode : (engine::Random::Range(0, 100) < 50 ? kRocketCodeA : kRocketCodeB);
        if (const Row* row = st_->grid.lvlDM->GetEleByCode(code)) e->ResetEleInfo(row);
        else spdlog::error("[board] the catalogue has no special of code {}", code);
    }
    co_await engine::WaitSeconds{0.7f};

    fx::Push(ballEff);
    for (engine::GameObject* eff : effects) fx::Push(eff);
    // A target may go while others fire, hence the fresh get() each turn. A skipped one costs no
    // interval: with 10 remembered and 3 gone, 7 waits pass.
    for (const RememberedEle& t : targets) {
        ElementItem* e = t.get();
        if (!e) continue;
        e->isWaitingBoom = false;
        CombEle_CheckSpecial(e, true, false, 0);
        co_await engine::WaitSeconds{st_->tuning.interal_time_j_e_remove};
    }
    co_await engine::WaitSeconds{toBomb ? st_->tuning.interal_time_j_e_waitfill : st_->tuning.interal_time_j_hv_waitfill};
    --st_->special.tapSpecialTimes;
    CheckFill();
}

// Ball + ball works through the rings planned around the tapped cell, one ring per interval. Its
// merge passes checkAround as false, unlike the other combinations, so the elements flying in do
// not hit what lies beside them.
engine::Sequence CombCtrl::IEJ_J(std::vector<MapIndex*> list) {
    ++st_->special.tapSpecialTimes;
    const int x = list.front()->x(), y = list.front()->y();
    co_await IECombSpAll(list, false);
    engine::GameObject* colourBall = fx::Pull("SFX_Colour_Ball", CellPos(x, y));
    fx::PlaySound(economy::SoundType::combo_disco);
    co_await engine::WaitSeconds{2.0f};

    for (const auto& ring : BallRingsPlan(x, y, st_->grid.size_x, st_->grid.size_y)) {
        for (const Cell c : ring) {
            MapIndex* cell = GetCell(c.x, c.y);
            if (!cell) continue;
            ElementItem* e = cell->Ele();
            // Covers under a wooden obstacle stay.
            CombEle_CheckSpecial(e, e && !e->Is(ElementType::wood), false, 0);
        }
        co_await engine::WaitSeconds{st_->tuning.interal_time_j_j};
    }
    fx::Push(colourBall);
    co_await engine::WaitSeconds{st_->tuning.interal_time_j_j_waitfill};
    --st_->special.tapSpecialTimes;
    CheckFill();
}

} // namespace board
