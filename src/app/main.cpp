// popgrove: the game client. A window through SDL2, or --headless (fixed 1/60 s frames, no audio
// device) with the automation protocol on standard input (also in a window with --window); with no
// display it falls back to headless. See README.md.
#include "app/AppCommands.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "app/Wiring.h"
#include "board/automation/BoardCommands.h"
#include "economy/automation/EconomyCommands.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "shell/asset/ResMgr.h"
#include "shell/automation/ShellCommands.h"
#include "shell/login/LoginPanel.h"
#include "sdk/automation/SdkCommands.h"
#include "shell/view/UIMgr.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <iostream>

namespace {

// A temporary data folder that is removed when the process ends normally.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "popgrove-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary data folder");
        path_ = pattern;
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

bool haveDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The UI sees the frame's pointer first, then the world.
void processInput() {
    engine::Input::BeginFrame();
    engine::UiSystem::ProcessInput();
}

void showStartToast(const std::string& text) {
    if (text.empty()) return;
    if (auto* ui = shell::UIMgr::Instance()) ui->ShowTips(text);
}

// Every automation command, then the session on standard input. The first frame builds the
// start-up scene, so the first command sees it.
int runAutomation(const app::Options& options, engine::HeadlessRenderer& renderer, bool recordSound) {
    engine::Automation::RegisterEngineCommands();
    shell::RegisterShellCommands();
    shell::RegisterLoginCommands();
    board::RegisterAutomationCommands();
    sdk::RegisterSdkCommands();
    economy::RegisterAutomationCommands();
    app::RegisterAppCommands(renderer, recordSound);
    engine::Engine::Step(engine::Engine::kHeadlessFrame);
    showStartToast(options.toast);
    return engine::Automation::Run(std::cin, std::cout);
}

int runWindow(const app::Options& options, engine::SdlWindow& window) {
    engine::Audio::SetBackend(engine::OpenSdlAudio());
    app::WirePictureDecoder(window.MakePictureDecoder());
    app::WireBrowser();
    auto pump = [&window] {
        window.PumpEvents();
        processInput();
    };
    if (options.automation) {
        // The commands' fixed frames are drawn as they run and held to real time, so the window shows
        // the session as a player would see it.
        auto due = std::chrono::steady_clock::now();
        engine::Engine::SetHooks({pump, [&window, &due] {
                                      window.Draw();
                                      due = std::max(due + std::chrono::microseconds(16667),
                                                     std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
                                      std::this_thread::sleep_until(due);
                                  }});
        engine::HeadlessRenderer screenshots;
        const int status = runAutomation(options, screenshots, false);
        engine::Engine::Reset();
        engine::Engine::SetHooks({});
        return status;
    }
    engine::Engine::SetHooks({pump, [&window] { window.Draw(); }});
    engine::Engine::Step(1.0f / 60);  // builds the start-up scene
    showStartToast(options.toast);
    const int status = window.Run([] { return shell::ResMgr::targetFrameRate(); });
    engine::Engine::SetHooks({});
    return status;
}

int runHeadless(const app::Options& options) {
    engine::Screen::SetSize(options.width, options.height);
    engine::Engine::SetHooks({processInput, nullptr});
    engine::HeadlessRenderer renderer;
    int status = 0;
    if (options.automation) {
        status = runAutomation(options, renderer, true);
    } else {
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        showStartToast(options.toast);
        // Paced like a real session, so that answers from the server arrive while it plays.
        const auto start = std::chrono::steady_clock::now();
        int frames = 1;
        for (; frames * static_cast<double>(engine::Engine::kHeadlessFrame) < options.runSeconds &&
               !engine::Engine::quitRequested();
             ++frames) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>(frames * engine::Engine::kHeadlessFrame));
            engine::Engine::Step(engine::Engine::kHeadlessFrame);
        }
        std::cout << "popgrove: played " << frames << " headless frames (" << options.runSeconds << " s) in scene '"
                  << engine::World::Get().activeScene() << "' with " << engine::World::Get().objectCount()
                  << " objects; data folder " << engine::Paths::DataDir().string() << '\n';
    }
    // Objects go before the renderer that may hold their textures.
    engine::Engine::Reset();
    engine::Engine::SetHooks({});
    return status;
}

int run(app::Options options) {
    std::optional<std::unique_ptr<engine::SdlWindow>> window;
    if (!options.headless) {
        if (!haveDisplay()) {
            spdlog::warn("no display (DISPLAY and WAYLAND_DISPLAY unset); running headless");
            options.headless = true;
        } else if (auto opened = engine::SdlWindow::Open({options.width, options.height, "Popgrove"})) {
            window = std::move(opened);
        } else {
            spdlog::warn("no window could be opened; running headless");
            options.headless = true;
        }
    }

    std::optional<TempDataDir> temp;
    if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
    else if (options.headless) engine::Paths::SetDataDir(temp.emplace().path());
    else engine::Paths::SetDataDir(engine::Paths::DefaultDataDir());
    engine::Settings::Open(engine::Paths::DataDir() / "settings.db");

    if (options.seed) engine::Random::InitState(*options.seed);
    engine::AssetCatalogue::Get().EnsureLoaded();
    app::WireSubsystems({options.offline});
    app::RegisterScenes(options.offline);
    engine::World::Get().LoadScene(app::kLoginScene);

    const int status = window ? runWindow(options, **window) : runHeadless(options);
    app::UnwireSubsystems();
    engine::Engine::Reset();
    engine::Audio::SetBackend(nullptr);
    window.reset();
    SDL_Quit();
    engine::Settings::Close();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto exit = app::ParseOptions(argc, argv, options)) return *exit;
    engine::InitLogging(options.logLevel);
    try {
        return run(options);
    } catch (const std::exception& e) {
        spdlog::critical("popgrove cannot start: {}", e.what());
        return 1;
    }
}
