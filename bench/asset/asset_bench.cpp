// Asset and pool benchmarks: what a cascade costs in prefab work. Report µs per operation.
#include "board/pool/PoolGameObject.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefab/Prefabs.h"
#include "engine/prefab/ShowAware.h"
#include "shell/asset/AddressMgr.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

namespace {

// The prefab text is loaded once, before the loop, so file access stays out of the figure. Each
// iteration parses the same text, with a fresh error string.
void BM_PrefabParse(benchmark::State& state) {
    const auto text = engine::Resources::LoadText("Prefab/eff/SFX_Rockets_trail_X");
    if (!text) {
        state.SkipWithError("no prefab");
        return;
    }
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(engine::prefab::ParsePrefab(*text, error));
    }
}
BENCHMARK(BM_PrefabParse)->Unit(benchmark::kMicrosecond);

void BM_PrefabInstantiate(benchmark::State& state) {
    engine::Engine::Reset();
    auto asset = engine::prefab::Prefabs::Load("Prefab/ele/ele_prefab");
    if (!asset) {
        state.SkipWithError("no element prefab");
        return;
    }
    // The frame after Destroy is inside the timed loop, so the figure covers one instantiation,
    // its destruction and a whole engine step, and not instantiation alone.
    for (auto _ : state) {
        auto* go = engine::prefab::Prefabs::Instantiate(asset);
        engine::GameObject::Destroy(go);
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PrefabInstantiate)->Unit(benchmark::kMicrosecond);

void BM_PoolEffectCycle(benchmark::State& state) {
    engine::Engine::Reset();
    auto& pool = board::PoolGameObject::Instance();
    // One untimed pull and push first, so the cost of the effect's first use falls outside the
    // loop and the iterations measure the pool's steady cycle.
    pool.PushEffGo(pool.PullEffGo("eff_putong_1", {0, 0, 0}, true));
    // Frames run now and then, as in play, so cancelled self-return timers are flushed.
    int n = 0;
    for (auto _ : state) {
        pool.PushEffGo(pool.PullEffGo("eff_putong_1", {1, 2, 0}, true));
        if (++n % 16 == 0) engine::Engine::Step(engine::Engine::kHeadlessFrame);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PoolEffectCycle)->Unit(benchmark::kMicrosecond);

void BM_CachedSprite(benchmark::State& state) {
    engine::Engine::Reset();
    auto& mgr = shell::AddressMgr::Instance();
    // The first load is untimed; the loop then asks for the same sprite by the same key, which is
    // the repeated-lookup case.
    mgr.LoadAsset<engine::Sprite>("block_red");
    for (auto _ : state) benchmark::DoNotOptimize(mgr.LoadAsset<engine::Sprite>("block_red"));
    engine::Engine::Reset();
}
BENCHMARK(BM_CachedSprite)->Unit(benchmark::kMicrosecond);

// One frame with twenty effects live: removal bursts, a rocket trail moving, a bomb.
void BM_FrameWithTwentyEffects(benchmark::State& state) {
    engine::Engine::Reset();
    auto& pool = board::PoolGameObject::Instance();
    std::vector<engine::GameObject*> effects;
    // Names run through eff_putong_1 to eff_putong_4 and positions fill two rows of nine, since i
    // / 9 is integer division: i = 10 gives eff_putong_3 at (1, 1).
    for (int i = 0; i < 18; ++i) effects.push_back(pool.PullEffGo("eff_putong_" + std::to_string(1 + i % 4), {float(i % 9), float(i / 9), 0}, true));
    effects.push_back(pool.PullEffGo("SFX_Rockets_trail_X", {0, 4, 0}, true));
    effects.push_back(pool.PullEffGo("SFX_Bonb_normal", {4, 4, 0}, true));
    int frame = 0;
    for (auto _ : state) {
        // Index 18 is the rocket trail, because the loop above filled 0 to 17; adding effects
        // before it would move the wrong one. x grows by a third per frame, reaches 59 / 3 ≈ 19.7
        // and returns to 0.
        effects[18]->localPosition.x = static_cast<float>(frame % 60) / 3.0f;
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        // Restart every half second so the particles stay at their busiest.
        if (++frame % 30 == 0)
            for (auto* e : effects) engine::prefab::NotifyShown(e);
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithTwentyEffects)->Unit(benchmark::kMicrosecond);

} // namespace

// Written out in place of BENCHMARK_MAIN so that the log level is raised before a benchmark runs;
// info lines would otherwise mix with the report.
int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
