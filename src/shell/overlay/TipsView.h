// Toasts. TipsView: a short message that rises and disappears 0.7 s after it was shown.
// FruitTipsView: the same with a fruit icon, starting at a world position. Both are created by
// UIMgr (ShowTips, ShowTips_Fruit) from the layouts "TipsPanel" and "FruitTipsPanel"; the text's
// (or icon's) parent node is the holder that rises.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <string>

namespace shell {

class TipsView : public engine::Component, public engine::Bindable {
public:
    static constexpr float kLifetime = 0.7f;

    engine::Text* tx_tips = nullptr;

    void BindFields(engine::FieldBinder& b) override { b.Bind("tx_tips", tx_tips); }
    void ShowTips(const std::string& desc);
};

} // namespace shell
