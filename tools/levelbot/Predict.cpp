/*
 * Estimates what one tap would collect, without touching the live board. PredictTap sets up an
 * Eval over the snapshot, sends specials through Fire or Combine and plain groups through Comb,
 * then adds credit for drop items. Eval keeps hits and removals in arrays of its own and only
 * reads the snapshot, so cleared cells become holes and nothing falls into them. For a big group
 * under the full rules, FutureOfSpecial goes on from a copy of that state to value the special
 * left behind.
 */
#include "levelbot/Predict.h"

#include "board/rules/ElementSpecials.h"
#include "board/rules/Groups.h"
#include "board/rules/MoveScan.h"

#include <map>
#include <set>
#include <string>

namespace levelbot {

namespace {

namespace ET = board::ElementType;

// A null row matches no tag, so callers can pass the result of a lookup without testing it first.
bool Is(const Row* r, std::string_view tag) { return r && r->EleType == tag; }

// One tap played out on a copy of the settled board's counts. Mirrors the controller's hit
// primitive: CombEle(cell, checkUp, checkAround, opEle, checkSpecial, hitSource).
class Eval {
public:
    // n_ is declared before the vectors and so is ready when they are sized. edgeSource_ starts at
    // -1, which no hit source uses.
    Eval(const Snapshot& b, bool full)
        : b_(b), full_(full), n_(static_cast<std::size_t>(b.sizeX() * b.sizeY())), eleHits_(n_, 0), upHits_(n_, 0),
          removed_(n_, 0), fired_(n_, 0), edgeSource_(n_, -1) {}

    // Fractional on purpose: a needed item collected adds 1, a layer broken on the way adds 0.5,
    // and a drop item that moves down adds up to 0.8.
    double goals = 0;
    int cleared = 0;

    // Numbers start at 1, because 0 means a hit without a source, which Around does not limit to
    // one per obstacle.
    int NewSource() { return ++source_; }
    bool Removed(Cell c) const { return removed_[index(c)] != 0; }
    void MarkRemoved(Cell c) { removed_[index(c)] = 1; }

    const Row* EleAt(int x, int y) const {
        if (!b_.CheckInArea(x, y) || removed_[index({x, y})]) return nullptr;
        return b_.Ele(x, y);
    }

    // A cell already empty or removed stops here, before its upper layer or neighbours are
    // touched. Past that test they are hit even if the element itself has just been removed.
    void Comb(int x, int y, bool checkUp, bool around, bool opEle, bool special, int source) {
        const Row* r = EleAt(x, y);
        if (!r) return;
        if (opEle) {
            if (special && board::IsSpecialType(r)) Fire(x, y);
            else HitEle(x, y);
        }
        if (checkUp) HitUp(x, y);
        if (around) Around(x, y, source);
    }

    // A sweep's hit: a special met fires (with the full rules), anything else takes the hit.
    void HitCell(int x, int y) {
        // Neighbours are left out, so a sweep wears down only the obstacles it passes over.
        const Row* r = EleAt(x, y);
        Comb(x, y, r != nullptr, false, true, full_, 0);
    }

    void Fire(int x, int y) {
        const Row* r = EleAt(x, y);
        if (!r || fired_[index({x, y})]) return;
        // Set before the effects run: two rockets in each other's path would otherwise fire one
        // another without end.
        fired_[index({x, y})] = 1;
        const int w = b_.sizeX(), h = b_.sizeY();
        if (Is(r, ET::h) || Is(r, ET::v)) {
            // The special flag is off so that the rocket takes a plain hit itself instead of
            // coming back into Fire.
            Comb(x, y, true, false, true, false, 0);
            for (const auto& step : Is(r, ET::h) ? board::RowRocketPlan(x, y, w) : board::ColumnRocketPlan(x, y, h))
                for (const Cell c : step) HitCell(c.x, c.y);
        } else if (Is(r, ET::e)) {
            Blast(x, y, 1);
        } else if (Is(r, ET::j)) {
            const int colour = r->ConnectCode;
            const int source = NewSource();
            // Listed before the hits, which remove cells. The shared source makes an obstacle that
            // touches several of these blocks lose one layer, not several.
            std::vector<Cell> targets = Colour(colour);
            Comb(x, y, true, true, true, false, source);
            for (const Cell c : targets) Comb(c.x, c.y, true, true, true, false, source);
        }
    }

    void Blast(int x, int y, int radius) {
        for (const Cell c : board::BlastSquare(x, y, radius, b_.sizeX(), b_.sizeY())) {
            if (c == Cell{x, y}) {
                const Row* r = EleAt(x, y);
                // The centre is the special that is going off, so it takes a plain hit; the other
                // cells of the square may set off specials of their own.
                Comb(x, y, r != nullptr, false, true, false, 0);
            } else {
                HitCell(c.x, c.y);
            }
        }
    }

    // Touching specials fired together from `cluster.front()`.
    void Combine(const std::vector<Cell>& cluster) {
        std::vector<std::string> types;
        int colour = 1;
        bool ballSeen = false;
        for (const Cell c : cluster)
            if (const Row* r = EleAt(c.x, c.y)) {
                types.push_back(r->EleType);
                // With several balls in the cluster, the first in cluster order decides the
                // colour.
                if (Is(r, ET::j) && !ballSeen) {
                    colour = r->ConnectCode;
                    ballSeen = true;
                }
            }
        const board::Combination kind = board::ChooseCombination(types);
        const Cell centre = cluster.front();
        const int source = NewSource();
        const bool around = kind != board::Combination::J_J;
        // The whole cluster is marked as fired first, so a sweep of the combined effect cannot
        // also set off a member's single effect.
        for (const Cell c : cluster) fired_[index(c)] = 1;
        Comb(centre.x, centre.y, true, false, true, false, 0);
        for (std::size_t i = 1; i < cluster.size(); ++i) Comb(cluster[i].x, cluster[i].y, true, around, true, false, source);
        const int w = b_.sizeX(), h = b_.sizeY();
        switch (kind) {
        case board::Combination::HV:
            for (const auto& step : board::CrossRocketPlan(centre.x, centre.y, w, h))
                for (const Cell c : step) HitCell(c.x, c.y);
            break;
        case board::Combination::HV_E:
            for (const auto& step : board::BandRocketPlan(centre.x, centre.y, w, h))
                for (const Cell c : step) HitCell(c.x, c.y);
            break;
        case board::Combination::E_E: Blast(centre.x, centre.y, 2); break;
        case board::Combination::J_E:
        case board::Combination::J_HV: {
            // Every block of the ball's colour turns into a special (not collected as itself) and fires.
            const std::vector<Cell> targets = Colour(colour);
            // All targets leave the board before the first one fires, otherwise an early sweep
            // would hit and collect blocks that are themselves about to fire. They add to cleared
            // but not to goals.
            for (const Cell c : targets) {
                MarkRemoved(c);
                ++cleared;
            }
            int k = 0;
            for (const Cell c : targets) {
                if (kind == board::Combination::J_E) {
                    for (const Cell t : board::BlastSquare(c.x, c.y, 1, w, h))
                        if (!(t == c)) HitCell(t.x, t.y);
                } else {
                    // Either direction at random on the board: alternate as the expected half of each.
                    for (const auto& step : (k++ % 2) ? board::RowRocketPlan(c.x, c.y, w) : board::ColumnRocketPlan(c.x, c.y, h))
                        for (const Cell t : step) HitCell(t.x, t.y);
                }
            }
            break;
        }
        case board::Combination::J_J:
            for (const auto& ring : board::BallRingsPlan(centre.x, centre.y, w, h))
                for (const Cell c : ring) {
                    const Row* r = EleAt(c.x, c.y);
                    // Wood is still hit itself, but the layer above it is spared, because checkUp
                    // is false for it.
                    Comb(c.x, c.y, r && !Is(r, ET::wood), false, true, full_, 0);
                }
            break;
        case board::Combination::None: break;
        }
    }

    // Drop items move down as the cells under them empty; collected at the bottom.
    void DuckProgress() {
        // Runs after the hits, since it reads what they removed. A drop item with three filled
        // cells below it, two of them removed, adds 0.8 x 2 / 3, about 0.53. One with nothing
        // below adds nothing, which also avoids dividing by zero.
        for (int x = 0; x < b_.sizeX(); ++x)
            for (int y = 0; y < b_.sizeY(); ++y) {
                const Row* r = b_.Ele(x, y);
                if (!Is(r, ET::yz) || Weight(r->Code) <= 0) continue;
                int below = 0, freed = 0;
                for (int yy = 0; yy < y; ++yy) {
                    if (!b_.Exists(x, yy) || !b_.Ele(x, yy)) continue;
                    ++below;
                    if (removed_[index({x, yy})]) ++freed;
                }
                if (below > 0) goals += 0.8 * freed / below;
            }
    }

private:
    // Cells are stored column by column: on a board 7 high, cell (2, 3) has index 2 x 7 + 3 = 17.
    // The caller must have checked the bounds.
    std::size_t index(Cell c) const {
        return static_cast<std::size_t>(c.x) * static_cast<std::size_t>(b_.sizeY()) + static_cast<std::size_t>(c.y);
    }

    std::vector<Cell> Colour(int code) const {
        std::vector<Cell> out;
        for (int x = 0; x < b_.sizeX(); ++x)
            for (int y = 0; y < b_.sizeY(); ++y)
                if (const Row* r = EleAt(x, y); r && r->Code == code) out.push_back({x, y});
        return out;
    }

    // The code a layered element is collected as (its last layer) and how many hits it takes.
    std::pair<int, int> BaseAndLayers(const Row* r) const {
        // Follows UpperCode from row to row: an element with two further codes has 3 layers and
        // counts as the last code. The cap of 8 ends the walk if the codes form a loop. A null row
        // gives code 0 and one layer.
        int layers = 1;
        while (r && r->UpperCode != 0 && layers < 8) {
            const Row* next = b_.rowOf ? b_.rowOf(r->UpperCode) : nullptr;
            if (!next) break;
            r = next;
            ++layers;
        }
        return {r ? r->Code : 0, layers};
    }

    // Worth 1 while fewer have been taken than are still needed, else 0. With two reds remaining,
    // the third red taken in the same tap adds nothing. Codes that are not goals are worth 0.
    double Weight(int code) const {
        const auto it = b_.remaining.find(code);
        if (it == b_.remaining.end()) return 0;
        const auto u = used_.find(code);
        return (u == used_.end() ? 0 : u->second) < it->second ? 1.0 : 0.0;
    }

    // Uses up one unit of the goal, unlike Weight, which only looks; partial hits call Weight so
    // that they leave the need unchanged.
    double Take(int code) {
        const double w = Weight(code);
        if (w > 0) ++used_[code];
        return w;
    }

    void HitEle(int x, int y) {
        const Row* r = EleAt(x, y);
        if (!r) return;
        const auto [base, layers] = BaseAndLayers(r);
        int& hits = eleHits_[index({x, y})];
        if (hits >= layers) return;
        // A needed element of three layers adds 0.5, 0.5 and then 1 over three hits, and only the
        // last hit removes it.
        if (hits + 1 < layers) {
            ++hits;
            goals += 0.5 * Weight(base);
            return;
        }
        // An element that cannot be removed keeps its last layer, with neither the hit nor a goal
        // recorded.
        if (!board::CanRemove(r)) return;
        ++hits;
        removed_[index({x, y})] = 1;
        ++cleared;
        goals += Take(base);
    }

    void HitUp(int x, int y) {
        const Row* r = b_.Up(x, y);
        if (!r) return;
        const auto [base, layers] = BaseAndLayers(r);
        // Upper layers have their own counter and do not mark the cell as removed, so the element
        // below stays in play.
        int& hits = upHits_[index({x, y})];
        if (hits >= layers) return;
        ++hits;
        goals += hits < layers ? 0.5 * Weight(base) : Take(base);
    }

    // Obstacles beside a removal lose a layer, once per hit source.
    void Around(int x, int y, int source) {
        for (const Cell step : board::kNeighbourSteps) {
            const int nx = x + step.x, ny = y + step.y;
            const Row* r = EleAt(nx, ny);
            if (!r || !board::CanEdgeEffect(r)) continue;
            int& last = edgeSource_[index({nx, ny})];
            // If two cells of one group touch the same obstacle, the first hit stores the group's
            // source and the second is skipped.
            if (source != 0 && last == source) continue;
            last = source;
            HitEle(nx, ny);
        }
    }

    const Snapshot& b_;
    bool full_;
    std::size_t n_;
    std::vector<int> eleHits_, upHits_;
    std::vector<char> removed_, fired_;
    std::vector<int> edgeSource_;
    std::map<int, int> used_;
    int source_ = 0;
};

// What the special a big group leaves at `tap` would collect when fired on the board left behind.
double FutureOfSpecial(const Eval& after, const Snapshot& b, Cell tap, std::size_t groupSize, int tappedCode) {
    // Each trial works on its own copy, so the two rocket directions start from the same board.
    // Goals go back to zero to count the special alone, while the used amounts stay, so a need the
    // tap has already met is not credited again.
    auto fireAs = [&](std::string_view type) {
        Eval e = after;
        e.goals = 0;
        const int w = b.sizeX(), h = b.sizeY();
        if (type == ET::e) {
            for (const Cell c : board::BlastSquare(tap.x, tap.y, 1, w, h))
                if (!(c == tap)) e.HitCell(c.x, c.y);
        } else if (type == ET::j) {
            const int source = e.NewSource();
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y)
                    if (const Row* r = e.EleAt(x, y); r && r->Code == tappedCode && !(Cell{x, y} == tap))
                        e.Comb(x, y, true, true, true, false, source);
        } else {
            for (const auto& step : type == ET::h ? board::RowRocketPlan(tap.x, tap.y, w) : board::ColumnRocketPlan(tap.x, tap.y, h))
                for (const Cell c : step) e.HitCell(c.x, c.y);
        }
        e.DuckProgress();
        return e.goals;
    };
    // Reached only with groups of five or more: nine and up are tried as j, seven and eight as e,
    // five and six as a rocket. The rocket's direction is left open, so h worth 4 and v worth 2
    // give 3.
    if (groupSize >= 9) return fireAs(ET::j);
    if (groupSize >= 7) return fireAs(ET::e);
    return 0.5 * (fireAs(ET::h) + fireAs(ET::v));
}

} // namespace

// An empty cell, or a plain group smaller than kCombNum, returns the default Outcome, as the tap
// would do nothing.
Outcome PredictTap(const Snapshot& b, Cell tap, PredictOptions options) {
    Eval e(b, options.fullRules);
    Outcome out;
    const Row* r = b.Ele(tap.x, tap.y);
    if (!r) return out;
    if (board::IsSpecialType(r)) {
        // Without the full rules a special is judged alone, even when it touches others. Combine
        // treats the first cell of the cluster as the centre of the effect.
        const std::vector<Cell> cluster = options.fullRules ? board::SpecialClusterOf(b, tap) : std::vector<Cell>{tap};
        if (cluster.size() > 1) e.Combine(cluster);
        else e.Fire(tap.x, tap.y);
    } else {
        const std::vector<Cell> group = board::GroupOf(b, tap);
        if (group.size() < static_cast<std::size_t>(board::kCombNum)) return out;
        const int source = e.NewSource();
        if (group.size() >= 5) {
            // From five blocks on, the tapped cell will hold the new special, so only its upper
            // layer and neighbours are hit. Its own block is neither removed nor counted: a group
            // of five clears four blocks of its own. The loop from index 1 relies on GroupOf
            // listing the tapped cell first.
            e.Comb(tap.x, tap.y, true, true, false, false, source);
            for (std::size_t i = 1; i < group.size(); ++i) e.Comb(group[i].x, group[i].y, true, true, true, false, source);
        } else {
            for (const Cell c : group) e.Comb(c.x, c.y, true, true, true, false, source);
        }
        if (options.fullRules && group.size() >= 5) {
            Eval after = e;
            // The special takes the tapped cell: nothing falls there before it fires.
            out.future = FutureOfSpecial(after, b, tap, group.size(), r->Code);
        }
    }
    // Left until after the copy for the future value, which adds drop item credit of its own.
    e.DuckProgress();
    out.goals = e.goals;
    out.cleared = e.cleared;
    return out;
}

} // namespace levelbot
