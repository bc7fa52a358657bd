// A clean engine plus the UI's process-wide state (pointer, focus, catalogue), and helpers to build
// a canvas and press at screen points through the real input path.
#pragma once

#include "engine/EngineFixture.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::Reset();
        engine::UiSystem::Reset();
        engine::Screen::SetSize(540, 960);
        engine::Engine::SetHooks({[] {
                                      engine::Input::BeginFrame();
                                      engine::UiSystem::ProcessInput();
                                  },
                                  nullptr});
    }
    void TearDown() override {
        engine::Engine::SetHooks({});
        EngineTest::TearDown();
        engine::Input::Reset();
        engine::UiSystem::Reset();
    }

    // A root canvas facing a fresh camera at the origin.
    static engine::GameObject* MakeCanvas(int order = 0) {
        auto* cam = engine::Camera::main();
        if (!cam) cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        auto* o = engine::GameObject::Create("Canvas");
        o->AddComponent<engine::RectTransform>();
        auto* c = o->AddComponent<engine::Canvas>();
        c->worldCamera = cam;
        c->sortingOrder = order;
        engine::UiSystem::Refresh(o);
        return o;
    }
    // A child rect at a position (canvas units from the parent's centre) and size.
    static engine::GameObject* MakeRect(engine::GameObject* parent, const char* name, engine::Vector2 pos,
                                        engine::Vector2 size) {
        auto* o = engine::GameObject::Create(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        engine::UiSystem::Refresh(o);
        return o;
    }
    // A press and a release at screen points, one frame each.
    static void Press(engine::Vector2 down, engine::Vector2 up) {
        engine::Input::QueuePointer({engine::Input::PointerEvent::Down, down});
        Frames(1);
        engine::Input::QueuePointer({engine::Input::PointerEvent::Up, up});
        Frames(1);
    }
    static void Press(engine::Vector2 at) { Press(at, at); }
};
