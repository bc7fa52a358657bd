// The fruit toast: see TipsView.h.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <string>

namespace shell {

class FruitTipsView : public engine::Component, public engine::Bindable {
public:
    static constexpr float kLifetime = 0.7f;

    engine::Image* icon = nullptr;
    engine::Text* tx_tips = nullptr;

    void BindFields(engine::FieldBinder& b) override {
        b.Bind("icon", icon);
        b.Bind("tx_tips", tx_tips);
    }
    // `pos` is a world position (a board cell, a plot).
    void ShowTips(engine::SpriteRef sprite, const std::string& desc, engine::Vector3 pos);
};

} // namespace shell
