#include "levelbot/Strategy.h"

#include "board/rules/Groups.h"
#include "board/rules/MoveScan.h"
#include "levelbot/Predict.h"

namespace levelbot {

namespace {

// A tap and what it is worth; the best ones are kept and one is drawn at random.
class Best {
public:
    void Offer(Cell c, double score) {
        constexpr double kSame = 1e-9;
        if (taps_.empty() || score > score_ + kSame) {
            taps_.assign(1, c);
            score_ = score;
        } else if (score > score_ - kSame) {
            taps_.push_back(c);
        }
    }
    std::optional<Cell> Pick(std::mt19937_64& rng) const {
        if (taps_.empty()) return std::nullopt;
        return taps_[std::uniform_int_distribution<std::size_t>(0, taps_.size() - 1)(rng)];
    }
    double score() const { return score_; }

private:
    std::vector<Cell> taps_;
    double score_ = 0;
};

// The legal taps, one list per group or special cluster (cells of one group collect the same, but
// a big group's special appears where it is tapped, and a combination fires from its tapped member).
std::vector<std::vector<Cell>> TapGroups(const Snapshot& b) {
    std::vector<std::vector<Cell>> out;
    board::GroupWalker walker(b);
    for (int x = 0; x < b.sizeX(); ++x)
        for (int y = 0; y < b.sizeY(); ++y) {
            const Row* r = b.Ele(x, y);
            if (!board::CanTap(r, b.Moving(x, y)) || walker.Visited({x, y})) continue;
            std::vector<Cell> cells;
            if (board::IsSpecialType(r)) walker.CheckCombSpecail({x, y}, cells);
            else walker.CheckComb({x, y}, cells);
            if (!board::IsSpecialType(r) && cells.size() < static_cast<std::size_t>(board::kCombNum)) continue;
            std::vector<Cell> taps;
            for (const Cell c : cells)
                if (board::CanTap(b.Ele(c.x, c.y), b.Moving(c.x, c.y))) taps.push_back(c);
            if (!taps.empty()) out.push_back(std::move(taps));
        }
    return out;
}

} // namespace

const char* StrategyName(Strategy s) { return s == Strategy::greedy ? "greedy" : "strong"; }

std::optional<Strategy> ParseStrategy(std::string_view name) {
    if (name == "greedy") return Strategy::greedy;
    if (name == "strong") return Strategy::strong;
    return std::nullopt;
}

std::vector<Cell> LegalTaps(const Snapshot& b) {
    std::vector<Cell> out;
    for (const auto& group : TapGroups(b)) out.insert(out.end(), group.begin(), group.end());
    return out;
}

std::optional<Cell> ChooseTap(const Snapshot& b, Strategy strategy, std::mt19937_64& rng) {
    const auto groups = TapGroups(b);
    if (groups.empty()) return std::nullopt;
    Best best;
    if (strategy == Strategy::greedy) {
        // A casual player taps anywhere in the group that looks best.
        for (const auto& taps : groups) {
            const Cell tap = taps[std::uniform_int_distribution<std::size_t>(0, taps.size() - 1)(rng)];
            best.Offer(tap, PredictTap(b, tap, {.fullRules = false}).goals);
        }
        if (best.score() > 0) return best.Pick(rng);
        Best biggest;
        for (const auto& taps : groups)
            biggest.Offer(taps[std::uniform_int_distribution<std::size_t>(0, taps.size() - 1)(rng)], static_cast<double>(taps.size()));
        return biggest.Pick(rng);
    }
    // The special a tap leaves is only worth something when a move remains to fire it.
    const double futureWeight = b.movesLeft > 1 ? 0.7 : 0.0;
    for (const auto& taps : groups) {
        const bool positional = taps.size() >= 5 || board::IsSpecialType(b.Ele(taps.front().x, taps.front().y));
        for (const Cell tap : taps) {
            const Outcome o = PredictTap(b, tap);
            best.Offer(tap, o.goals + futureWeight * o.future + 0.01 * o.cleared);
            if (!positional) break;
        }
    }
    return best.Pick(rng);
}

} // namespace levelbot
