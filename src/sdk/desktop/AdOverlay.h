// The desktop host's advert placeholders: one persistent object per advert on screen, above every
// view, that counts its time down and closes itself (0 s closes on the next frame). The player may
// close it earlier; for a rewarded video that forfeits the reward. The feed banner stays until it
// is closed or replaced. The picture is the layout "Prefab/ui/Ad<Kind>" (its own canvas, drawn above
// every view) with an AdOverlayView; when the layout does not build, the overlay still times and
// answers, it is just not seen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace sdk {

enum class AdKind { RewardVideo, Splash, Interstitial, FullVideo, Feed };
// "RewardVideo", "Splash", …: also the layout's suffix.
const char* AdKindName(AdKind kind);

class AdOverlay : public engine::Component {
public:
    // Runs once when the overlay goes; watchedToEnd is false when the player closed it early or the
    // overlay was destroyed before its time.
    using Closed = std::function<void(bool watchedToEnd)>;

    AdKind kind = AdKind::Interstitial;
    std::string placementId;
    float seconds = 0;  // < 0: stays until closed (the feed banner)
    Closed closed;

    float elapsed() const { return elapsed_; }
    float remaining() const;
    // The player's close.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void finish(bool watchedToEnd);
    float elapsed_ = 0;
    bool finished_ = false;
};

class AdOverlays {
public:
    // Height of the feed banner in reference units (of 1920).
    static constexpr float kFeedHeight = 192.0f;

    static AdOverlay* Show(AdKind kind, const std::string& placementId, float seconds, AdOverlay::Closed closed);
    // Replaces a banner already shown. Returns its height as a fraction of the screen height.
    static float ShowFeed(const std::string& placementId);
    static void CloseFeed();
    // The overlays on screen, oldest first (a closing one is left out).
    static std::vector<AdOverlay*> Open();
    // Drawing order of the overlays' canvases: above every view and the loading overlay.
    static constexpr int kSortingOrder = 1000;
};

} // namespace sdk
