#include "sdk/desktop/AdOverlayView.h"

#include "sdk/desktop/AdOverlay.h"

#include "engine/ui/Canvas.h"

#include <cmath>

namespace sdk {

namespace {

void raiseCanvas(engine::GameObject* go) {
    if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->sortingOrder = AdOverlays::kSortingOrder;
}

} // namespace

std::string AdOverlayView::TimeText(bool rewardVideo, float remaining) {
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, remaining) - 1e-4f));
    if (seconds <= 0) return rewardVideo ? "奖励已获得" : "广告即将关闭";
    return std::to_string(seconds) + (rewardVideo ? " 秒后获得奖励" : " 秒后关闭");
}

void AdOverlayView::Show(AdOverlay& overlay) {
    overlay_ = &overlay;
    raiseCanvas(gameObject());
    tx_id->text = "广告位 " + overlay.placementId;
    tx_time->text = TimeText(overlay.kind == AdKind::RewardVideo, overlay.remaining());
    btn_close->onClick.AddListener([self = engine::Weak<AdOverlayView>(this)] {
        if (auto* v = self.get())
            if (auto* o = v->overlay_.get()) o->Close();
    });
}

void AdOverlayView::Update() {
    if (auto* o = overlay_.get()) tx_time->text = TimeText(o->kind == AdKind::RewardVideo, o->remaining());
}

void AdFeedView::Show(AdOverlay& overlay) {
    raiseCanvas(gameObject());
    tx_id->text = "广告位 " + overlay.placementId;
}

} // namespace sdk
