// Frame costs of the engine core: updating components, waiting routines, and heap allocations
// in a steady-state frame (counted through a replaced global operator new).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override {
        angle += 90.0f * engine::Time::deltaTime();
        transform().SetLocalPosition({angle, 0, 0});
    }
};

class Waiter : public engine::Behaviour {
public:
    engine::Routine Loop(float seconds) {
        for (;;) co_await engine::WaitForSeconds{seconds};
    }
};

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
    engine::TestWorld world;
    for (int i = 0; i < 1000; ++i) world.scene().CreateGameObject("spinner").AddComponent<Spinner>();
    world.Step(5);
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameWith1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
    engine::TestWorld world;
    auto& owner = world.scene().CreateGameObject("waiter").AddComponent<Waiter>();
    // Timers of 0.5 to 5 s, so a few wake up and wait again in most frames.
    for (int i = 0; i < 1000; ++i) owner.StartCoroutine(owner.Loop(0.5f + (i % 10) * 0.5f));
    world.Step(5);
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameWith1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_AllocationsPerSteadyFrame(benchmark::State& state) {
    engine::TestWorld world;
    for (int i = 0; i < 1000; ++i) world.scene().CreateGameObject("spinner").AddComponent<Spinner>();
    auto& owner = world.scene().CreateGameObject("waiter").AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) owner.StartCoroutine(owner.Loop(0.5f + (i % 10) * 0.5f));
    world.Step(600);  // warm up: every timer has fired and waited again
    long long frames = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        world.Step();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_AllocationsPerSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
