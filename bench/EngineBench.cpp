// Frame-loop costs of the engine core: per-frame calls, routines and handle look-ups.
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace {

// Both overrides only bump a counter, so the frame benchmark times the loop that reaches them, not
// work done inside them.
class Counter : public engine::Component {
public:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++steps; }
    int updates = 0;
    int steps = 0;
};

class Ticker : public engine::Component {
public:
    // Never returns: each resume adds one tick and suspends again, so the routine stays live for
    // the whole timed loop.
    engine::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    int ticks = 0;
};

void BM_FrameWithComponents(benchmark::State& state) {
    engine::Log::ClearSinks();
    engine::World::Reset();
    for (int i = 0; i < state.range(0); ++i) engine::Object::Create("c")->AddComponent<Counter>();
    // One frame off the clock, so whatever the first frame does for new components stays out of
    // the figure.
    engine::World::Frame(0.0f);
    for (auto _ : state) engine::World::Frame(1.0f / 60.0f);
    // Counts component-frames: 50 iterations over 100 components make 5000 items, so the rates of
    // both sizes compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);

void BM_FrameWithRoutines(benchmark::State& state) {
    engine::Log::ClearSinks();
    engine::World::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        auto* t = engine::Object::Create("t")->AddComponent<Ticker>();
        t->StartCoroutine(t->Loop());
    }
    for (auto _ : state) engine::World::Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_FrameWithRoutines)->Arg(100)->Arg(1000);

void BM_HandleResolve(benchmark::State& state) {
    engine::World::Reset();
    auto* c = engine::Object::Create("h")->AddComponent<Counter>();
    engine::Handle<Counter> h(c);
    // The result is otherwise unused; DoNotOptimize keeps the compiler from dropping the look-up.
    for (auto _ : state) benchmark::DoNotOptimize(h.Get());
    engine::World::Reset();
}
BENCHMARK(BM_HandleResolve);

}  // namespace

BENCHMARK_MAIN();
