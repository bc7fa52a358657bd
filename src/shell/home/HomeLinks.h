// HomeLinks: what the home screen reads from the check-in and garden models (SignDM.HasCanCollect,
// GardenDM.IsUnlockGarden, GardenDM.HasCanGetSeed), which live in folders of their own. A service
// (engine/core/Services.h) the app installs over those models; the fallback answers from the
// player record alone: the garden opens after level 4, nothing is ready to collect.
#pragma once

namespace shell {

class HomeLinks {
public:
    virtual ~HomeLinks() = default;
    virtual bool SignHasCanCollect() const = 0;
    virtual bool IsUnlockGarden() const = 0;
    // Some unlocked, planted plot is ripe.
    virtual bool GardenHasCanGetSeed() const = 0;

    static HomeLinks& Fallback();
};

} // namespace shell
