// A clean engine with a scene UI (camera, UI root, view manager), the shipped catalogue, and a
// scratch resource root in front of the shipped ones for test layouts.
#pragma once

#include "engine/EngineFixture.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "shell/event/EventMgr.h"
#include "shell/view/UIMgr.h"

#include <filesystem>
#include <fstream>

// Gives each test a small UI world. SetUp extends the engine fixture, puts a scratch folder ahead
// of the default resource roots, loads the catalogue, and hands a new camera to the view manager
// kept in ui. WriteLayout saves JSON into that folder, so a test calls it before opening the view
// that needs the layout. TearDown restores the default roots and deletes the folder. BusRecorder
// listens on the event bus from construction to destruction and keeps the raises in order.
class ViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(540, 960);
        // The process id keeps test processes running side by side out of each other's folder.
        scratch_ = std::filesystem::temp_directory_path() / ("popgrove-views-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_ / "Prefab/ui");
        auto roots = engine::Resources::DefaultRoots();
        roots.insert(roots.begin(), scratch_);
        engine::Resources::SetRoots(roots);
        engine::AssetCatalogue::Get().Load();
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        ui = shell::UIMgr::CreateForScene(camera);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        engine::AssetCatalogue::Get().Clear();
        // With an error_code, a failed delete does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
    void WriteLayout(const std::string& name, const std::string& json) {
        std::ofstream(scratch_ / "Prefab/ui" / (name + ".json")) << json;
    }

    shell::UIMgr* ui = nullptr;

private:
    std::filesystem::path scratch_;
};

// Records the raises of some bus events.
class BusRecorder {
public:
    explicit BusRecorder(std::vector<shell::EventNames> names) : names_(std::move(names)) {
        for (auto n : names_) shell::EventMgr::Add(n, delegate(n));
    }
    ~BusRecorder() {
        for (auto n : names_) shell::EventMgr::Remove(n, delegate(n));
    }
    std::vector<std::pair<shell::EventNames, int>> raised;

private:
    // Add and Remove each get a newly built delegate, and a std::function cannot be compared, so
    // the pair of this and the event number is what the two have in common. The + 1 keeps event
    // value 0 from becoming a null key.
    shell::EventMgr::MyDelegate delegate(shell::EventNames n) {
        return shell::EventMgr::MyDelegate(this, reinterpret_cast<const void*>(static_cast<std::intptr_t>(n) + 1),
                                           [this, n](const std::any& d) {
                                               // A raise without data is stored as -1; a payload of
                                               // another type than int makes any_cast throw.
                                               raised.emplace_back(n, d.has_value() ? std::any_cast<int>(d) : -1);
                                           });
    }
    std::vector<shell::EventNames> names_;
};
