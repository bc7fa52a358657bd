// The level loop's link to the economy and the SDK (shell::LevelOffers): the red-packet offer of
// the economy's views, the controller's credits, tuning, ticker and clock, the SDK manager's adverts
// and analytics. Installed once by WireSubsystems; each call finds the live controller and manager.
#pragma once

#include "shell/level/LevelOffers.h"

namespace app {

class AppLevelOffers final : public shell::LevelOffers {
public:
    void OpenRedPackage(int type, int lvl, int pos, std::function<void(bool)> closed) override;
    void ClickFloatingRedpack(std::function<void()> after) override;
    void ShowRewardVideo(const std::string& placement, std::function<void()> onReward) override;
    void PassReward(std::function<void(bool)> done) override;
    void SyncRecord() override;

    shell::LevelTuning Tuning() const override;
    std::vector<shell::TickerRow> TickerRecords() const override;
    std::int64_t NowTicks() const override;
    std::pair<int, int> DayAndMonth(std::int64_t ticks) const override;

    bool IsCanShowFeed() const override;
    void ShowFeed(const std::string& placement) override;
    void CloseFeed() override;
    void ShowFullScreen(const std::string& placement) override;
    void Track(const std::string& name, const Texts& texts, const Ints& ints, const Decimals& decimals) override;
    void TrackGALevel(int level, int process) override;
};

} // namespace app
