/*
 * Supplies the stand-by LevelOffers for running without an economy or adverts; callbacks that
 * report an outcome run before the call returns, so waiting screens move on.
 */
#include "shell/level/LevelOffers.h"

#include <spdlog/spdlog.h>

namespace shell {

namespace {

class NoOffers final : public LevelOffers {
public:
    // Reporting a dismissal lets GameEndView show its result without the one-second delay.
    void OpenRedPackage(int type, int, int, std::function<void(bool)> closed) override {
        spdlog::info("[shell] no red-packet offer is linked; offer {} dismissed", type);
        if (closed) closed(true);
    }
    void ClickFloatingRedpack(std::function<void()> after) override {
        if (after) after();
    }
    // The reward callback is deliberately left uncalled: no video was watched, so no booster is
    // granted.
    void ShowRewardVideo(const std::string& placement, std::function<void()>) override {
        spdlog::info("[shell] no advert host is linked; video {} not shown", placement);
    }
    // False means no credit; GameEndView closes and continues on either answer.
    void PassReward(std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void SyncRecord() override {}
    // Default tuning leaves red packets on, with 30 seconds between floating ones.
    LevelTuning Tuning() const override { return {}; }
    std::vector<TickerRow> TickerRecords() const override { return {}; }
    std::int64_t NowTicks() const override { return 0; }
    std::pair<int, int> DayAndMonth(std::int64_t) const override { return {0, 0}; }
    bool IsCanShowFeed() const override { return false; }
    void ShowFeed(const std::string&) override {}
    void CloseFeed() override {}
    void ShowFullScreen(const std::string&) override {}
    void Track(const std::string&, const Texts&, const Ints&, const Decimals&) override {}
    void TrackGALevel(int, int) override {}
};

} // namespace

LevelOffers& LevelOffers::Fallback() {
    static NoOffers fallback;
    return fallback;
}

} // namespace shell
