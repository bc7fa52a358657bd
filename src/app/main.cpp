// popgrove: the game client. Headless (fixed frames, automation protocol) until the window backend
// is in; see README.md.
#include "app/Options.h"
#include "app/Scenes.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "shell/automation/ShellCommands.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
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

int run(const app::Options& options) {
    std::optional<TempDataDir> temp;
    if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
    else if (options.headless) engine::Paths::SetDataDir(temp.emplace().path());
    else engine::Paths::SetDataDir(engine::Paths::DefaultDataDir());
    engine::Settings::Open(engine::Paths::DataDir() / "settings.db");

    if (options.seed) engine::Random::InitState(*options.seed);
    app::RegisterScenes();
    engine::World::Get().LoadScene(app::kLoginScene);

    int status = 0;
    if (options.automation) {
        engine::Automation::RegisterEngineCommands();
        shell::RegisterShellCommands();
        // The first frame builds the start-up scene, so the first command sees it.
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        status = engine::Automation::Run(std::cin, std::cout);
    } else {
        if (!options.headless) spdlog::warn("no window backend in this build yet; running headless");
        const int frames = engine::Engine::Advance(options.runSeconds);
        std::cout << "popgrove: played " << frames << " headless frames (" << options.runSeconds << " s) in scene '"
                  << engine::World::Get().activeScene() << "' with " << engine::World::Get().objectCount()
                  << " objects; data folder " << engine::Paths::DataDir().string() << '\n';
    }
    engine::Engine::Reset();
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
