// The look of the desktop host's advert placeholders: the layouts "Prefab/ui/Ad<Kind>" and the
// views that fill them from their AdOverlay (kind, placement id, time left) and route the close
// button to it. AdOverlayView serves the timed adverts; AdFeedView the bottom banner.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace sdk {

class AdOverlay;

class AdOverlayView : public engine::Component, public engine::Bindable {
public:
    engine::Text* tx_id = nullptr;
    engine::Text* tx_time = nullptr;
    engine::Button* btn_close = nullptr;

    void BindFields(engine::FieldBinder& b) override {
        b.Bind("tx_id", tx_id);
        b.Bind("tx_time", tx_time);
        b.Bind("btn_close", btn_close);
    }
    void Show(AdOverlay& overlay);
    void Update() override;

    // What the time text says with `remaining` seconds left.
    static std::string TimeText(bool rewardVideo, float remaining);

private:
    engine::Weak<AdOverlay> overlay_;
};

class AdFeedView : public engine::Component, public engine::Bindable {
public:
    engine::Text* tx_id = nullptr;

    void BindFields(engine::FieldBinder& b) override { b.Bind("tx_id", tx_id); }
    void Show(AdOverlay& overlay);
};

} // namespace sdk
