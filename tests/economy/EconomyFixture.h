// A clean economy for each test: a fresh settings store in a temp folder, a fixed time zone
// (UTC+8, no daylight saving), no player record, no links, no data models, a clean engine, and a
// device clock the test sets.
#pragma once

#include "engine/core/Services.h"
#include "economy/record/UserInfo.h"
#include "economy/time/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/storage/Settings.h"
#include "shell/event/EventMgr.h"
#include "shell/model/DataModelBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

inline void SetTimeZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
}

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTimeZone("CST-8");
        char pattern[] = "/tmp/popgrove-economy-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::Settings::Open(dir_ / "settings.db");
        resetAll();
        SetNow(economy::DateTime::FromParts(2026, 3, 5, 10, 0, 0));
    }
    void TearDown() override {
        resetAll();
        economy::DateTime::SetNowSource({});
        engine::Settings::Close();
        std::filesystem::remove_all(dir_);
    }

    void SetNow(economy::DateTime t) {
        now_ = t;
        economy::DateTime::SetNowSource([this] { return now_; });
    }
    static void Frames(int n, float dt = engine::Engine::kHeadlessFrame) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
    }

    economy::DateTime now_;
    std::filesystem::path dir_;

private:
    static void resetAll() {
        engine::Engine::Reset();
        engine::Services::Reset();
        economy::UserInfo::ResetInstanceForTests();
        economy::UserInfo::SetUploadHandler({});
        shell::DataModelManager::Instance().ResetForTests();
        shell::EventMgr::SetObserver({});
    }
};
