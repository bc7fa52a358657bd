// LevelOffers: what the level screen and the result views reach in the economy and the SDK — the
// red-packet offer and the floating packet, rewarded videos, the pass reward and the record upload,
// the game-data tuning they follow, the ticker records, the game clock, adverts and analytics. A
// service (engine/core/Services.h) the app installs; the fallback pays nothing, shows no advert and
// closes every offer at once as dismissed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace shell {

// The controller's configuration the level loop plays by.
struct LevelTuning {
    bool redPackFuncState = true;
    bool hasStep = true;
    float showRedpackageInteralTime_Level = 30;  // seconds between floating packets
    int rewardGoldNumOnPassLevel = 0;
    int lvl_fullScreen = 0;
    int lvl_interal_fullScreen = 0;
};

// One ticker row: the masked WeChat name, the time description and the price.
struct TickerRow {
    std::string name;
    std::string time;
    std::string price;
};

class LevelOffers {
public:
    using Texts = std::map<std::string, std::string>;
    using Ints = std::map<std::string, int>;
    using Decimals = std::map<std::string, float>;

    virtual ~LevelOffers() = default;

    // The red-packet offer RedPackageView.SetRedpackType(type, lvl, pos); `closed` is its
    // onClickBtnClose: true when the player dismissed it, false after an opening was handled.
    virtual void OpenRedPackage(int type, int lvl, int pos, std::function<void(bool)> closed) = 0;
    // The level screen's floating packet (GameMgr.ClickRedpack_pf(after, 0)).
    virtual void ClickFloatingRedpack(std::function<void()> after) = 0;
    // A rewarded video at `placement`; `onReward` runs only when it was watched to its reward.
    virtual void ShowRewardVideo(const std::string& placement, std::function<void()> onReward) = 0;
    // The pass reward: gold credit kind 9 with the coin effect; `done(ok)` once the server answered.
    virtual void PassReward(std::function<void(bool)> done) = 0;
    // Uploads the record's differences (GameMgr.CheckUserDataLocalAndServer).
    virtual void SyncRecord() = 0;

    virtual LevelTuning Tuning() const = 0;
    virtual std::vector<TickerRow> TickerRecords() const = 0;
    // GameMgr.NowTime as date-time ticks, and the day of month and month of a tick value.
    virtual std::int64_t NowTicks() const = 0;
    virtual std::pair<int, int> DayAndMonth(std::int64_t ticks) const = 0;

    virtual bool IsCanShowFeed() const = 0;
    virtual void ShowFeed(const std::string& placement) = 0;
    virtual void CloseFeed() = 0;
    virtual void ShowFullScreen(const std::string& placement) = 0;
    virtual void Track(const std::string& name, const Texts& texts, const Ints& ints = {}, const Decimals& decimals = {}) = 0;
    virtual void TrackGALevel(int level, int process) = 0;

    static LevelOffers& Fallback();
};

} // namespace shell
