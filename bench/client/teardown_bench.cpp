// Growth with load on the frame thread: tearing down a scene whose objects each run a tween and a
// delayed call (linear in the objects), a frame with many pending delayed calls, and one
// settings write (WAL, synchronous=NORMAL: no fsync per write).
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Empty component that serves only as the owner a delayed call is attached to.
struct Host : engine::Component {};

// Building the objects and their first frame run with the timer paused; the timed part is the
// destroy calls plus the frame that follows them.
void BM_SceneTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        std::vector<engine::GameObject*> objects;
        for (int i = 0; i < count; ++i) {
            auto* o = engine::GameObject::Create("o");
            engine::Tweens::LocalMoveX(o, 5, 1);
            // The call is set far beyond the single frame run before the teardown, so it is still
            // pending when its owner is destroyed.
            engine::Scheduler::Invoke(o->AddComponent<Host>(), "later", [] {}, 10);
            objects.push_back(o);
        }
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        state.ResumeTiming();
        for (auto* o : objects) engine::GameObject::Destroy(o);
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
    }
    // Gives the object count to Complexity(), which fits the growth curve over the range of
    // counts.
    state.SetComplexityN(count);
    engine::Engine::Reset();
}

void BM_FrameWithPendingCalls(benchmark::State& state) {
    engine::Engine::Reset();
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    // A delay of 1e6 s is about sixty million frames, so the calls stay pending and the loop
    // measures the cost of carrying them, not of running them.
    for (int i = 0; i < state.range(0); ++i) engine::Scheduler::Invoke(host, "later", [] {}, 1e6f);
    for (auto _ : state) engine::Engine::Step(engine::Engine::kHeadlessFrame);
    engine::Engine::Reset();
}

void BM_SettingsWrite(benchmark::State& state) {
    // The process id keeps two runs at the same time from sharing one database.
    const auto dir = std::filesystem::temp_directory_path() / ("popgrove-bench-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Settings::Open(dir / "settings.db");
    int i = 0;
    // The counter gives every write a new value.
    for (auto _ : state) engine::Settings::SetInt("Music", ++i);
    engine::Settings::Close();
    std::filesystem::remove_all(dir);
}

} // namespace

// The library fills the range with powers of 4 between the two ends, so the counts are 250, 256,
// 1024, 4096 and 16000.
BENCHMARK(BM_SceneTeardown)->RangeMultiplier(4)->Range(250, 16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithPendingCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);
