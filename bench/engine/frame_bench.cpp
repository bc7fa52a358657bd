// Cost of one frame with many running step sequences or tweens (ns per item: the "ns/item" counter).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

namespace {

struct Host : engine::Component {};

engine::Sequence Waiter(int* ticks) {
    for (;;) {
        co_await engine::WaitSeconds{0.25f};
        ++*ticks;
        co_await engine::WaitFrame{};
    }
}

void BM_FrameWithSequences(benchmark::State& state) {
    engine::Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    int ticks = 0;
    for (int i = 0; i < count; ++i) {
        auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
        host->StartCoroutine(Waiter(&ticks));
    }
    for (auto _ : state) engine::Engine::Step(engine::Engine::kHeadlessFrame);
    state.counters["ns/item"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(ticks);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTweens(benchmark::State& state) {
    engine::Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("mover");
        engine::Tweens::Move(go, {1, 2, 0}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutQuad);
    }
    for (auto _ : state) engine::Engine::Step(engine::Engine::kHeadlessFrame);
    state.counters["ns/item"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                                                  benchmark::Counter::kInvert);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
