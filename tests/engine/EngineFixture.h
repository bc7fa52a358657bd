// A clean engine for each test: no objects, sequences, calls or tweens; time at zero.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    // Lifecycle records outlive the objects that write them (TearDown destroys what a test left).
    std::vector<std::string> log;

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(engine::Engine::kHeadlessFrame);
    }
};

// A component that records its lifecycle.
struct Probe : engine::Component {
    std::vector<std::string>* log;
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    void Awake() override { log->push_back("awake"); }
    void Start() override { log->push_back("start"); }
    void Update() override { log->push_back("update"); }
    void OnDestroy() override { log->push_back("destroy"); }
};
