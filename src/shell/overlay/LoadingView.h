// LoadingView: the persistent loading overlay that covers scene changes. Created on first access
// from "Canvas_Loading", drawn at sorting order 400 above every view, kept across scene loads; a
// second overlay created while one exists destroys itself. Show() covers the screen and shows the
// spinner after 3 s; Hide() uncovers it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace shell {

class LoadingView : public engine::Component, public engine::Bindable {
public:
    static constexpr int kSortingOrder = 400;

    // The overlay, created on first access. Never null: without its layout it is an empty overlay.
    static LoadingView& Instance();
    static LoadingView* instance() { return instance_.get(); }

    engine::GameObject* quan = nullptr;

    void BindFields(engine::FieldBinder& b) override { b.Bind("quan", quan); }
    void Init();
    void Show();
    void Hide();

    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Weak<LoadingView> instance_;
    bool initialised_ = false;
};

} // namespace shell
