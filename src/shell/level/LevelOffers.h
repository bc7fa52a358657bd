// LevelOffers: what the level screen hands to screens of their own — the red-packet reward view for
// the board-cell packet, and the rewarded-video offer of a booster the player has none of. A
// service (engine/core/Services.h) the app installs once those screens exist; the fallback hands
// the packet over at once and offers no video.
#pragma once

#include <functional>

namespace shell {

class LevelOffers {
public:
    virtual ~LevelOffers() = default;

    // The reward view of the board-cell packet (type 2 for `level`); `closed` runs when it closes.
    virtual void OpenSmallRedpackReward(int level, std::function<void()> closed) = 0;
    // The video offer of booster `tool` (1..3); `granted` runs after the video was watched.
    virtual void OfferToolVideo(int tool, std::function<void()> granted) = 0;

    static LevelOffers& Fallback();
};

} // namespace shell
