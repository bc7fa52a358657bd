// A clean engine, a fresh data folder and captured log lines for asset and pool tests.
#pragma once

#include "config/LogCapture.h"
#include "engine/EngineFixture.h"
#include "engine/render/Screen.h"
#include "engine/storage/Paths.h"

#include <filesystem>
#include <random>
#include <string>

class AssetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = std::filesystem::temp_directory_path() /
                  ("popgrove-asset-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
        engine::Paths::SetDataDir(dataDir);
        engine::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // Runs frames until `done` holds or `maxFrames` have passed; true when it held.
    template <class F>
    static bool FramesUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    bool Logged(const std::string& needle) const {
        for (const auto& l : logs.Lines())
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dataDir;
    testing_config::LogCapture logs;
    static inline int counter = 0;
};
