// LampItem2: the withdrawal ticker strip shown by UIMgr::ShowLamp ("Lamp" layout): its background
// and the ticker row node `item`, which the ticker (economy) fills and scrolls.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace shell {

class LampItem2 : public engine::Component, public engine::Bindable {
public:
    engine::GameObject* item = nullptr;
    engine::Image* bg = nullptr;

    void BindFields(engine::FieldBinder& b) override {
        b.Bind("item", item);
        b.Bind("bg", bg);
    }
};

} // namespace shell
