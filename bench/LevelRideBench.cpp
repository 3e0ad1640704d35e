// The heaviest authored ride: level 8 (the last loop entry: the most enemies, the toughest
// bosses) with a maxed character (gun level 5 shells, every skill at level 5, the blades), seeded
// and headless. Reports the game's frame cost and heap allocations per steady frame, then an
// offscreen frame of the same ride at 540 x 960 with its draw calls.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RenderedFrames.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "character/BulletFactory.h"
#include "enemies/ObjectPooler.h"
#include "level/InGameUI.h"
#include "level/SaveLoadManager.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/GlContext.h"
#include "platform/render/SceneRenderer.h"
#include "scenes/shaft/LevelProjectiles.h"
#include "scenes/shaft/LevelScene.h"
#include "scenes/SceneRegistry.h"

namespace {

using namespace engine;
using game::SaveLoadManager;

constexpr std::uint32_t kSeed = 20261224;
constexpr int kRideLevel = 8;  // loop entry 3

// A store for the heaviest ride: level number 8, every incremental and skill at its top, and the
// keys a save that got there has written.
void PrepareStore() {
    SaveLoadManager::SetLastPlayedLevel(1);
    while (SaveLoadManager::GetFakeLevel() < kRideLevel) SaveLoadManager::IncreaseFakeLevel();
    for (int id = 0; id < 3; ++id)
        for (int i = 0; i < SaveLoadManager::kMaxIncrementalLevel; ++i) SaveLoadManager::IncreaseIncrementalLevel(id);
    for (int slot = 0; slot < game::InGameUI::kSkillSlotCount; ++slot) SaveLoadManager::SetSkillLevel(slot, 5);
    SaveLoadManager::SetCharacterLevel(0);  // a save that has played seven levels holds this key
}

// Projectile copies made beyond the ones made at scene start: 0 when the pool covers the ride.
int ExtraProjectiles() {
    game::BulletFactory* factory = game::BulletFactory::Instance.get();
    if (!factory) return -1;
    int extra = 0;
    for (const auto& list : factory->bulletPool)
        extra += static_cast<int>(list.size()) - game::scenes::LevelProjectiles::kPoolSizePerTemplate;
    return extra;
}

// The test world's log capture keeps a copy of every line for tests to read: machinery of the
// tests, not of the game, which writes its lines to stderr without allocating. The measured
// frames run without it, printing warnings and errors only (the meter logs a line at every
// kill).
class WithoutLogCapture {
public:
    WithoutLogCapture() : kept_(Log::SetCapture(nullptr)) { Log::SetMinimumLevel(LogLevel::Warning); }
    ~WithoutLogCapture() {
        Log::SetCapture(kept_);
        Log::SetMinimumLevel(LogLevel::Info);
    }
    WithoutLogCapture(const WithoutLogCapture&) = delete;
    WithoutLogCapture& operator=(const WithoutLogCapture&) = delete;

private:
    LogCapture* kept_;
};

int LiveEnemies(Scene& scene) {
    int live = 0;
    if (GameObject* parent = scene.Find("Enemies"))
        for (int i = 0; i < parent->transform().childCount(); ++i)
            if (parent->transform().GetChild(i)->gameObject().activeSelf()) ++live;
    return live;
}

// Opens scene 1 and starts the ride at once (the start zone's job), then plays until the first
// wave is on the walls and the floor and the pools have seen their busiest moments.
bool StartRide(TestWorld& world, int warmUpFrames) {
    game::RegisterScenes();  // the game's sprites and sounds, and the scenes
    PrepareStore();
    if (!world.LoadScene(1)) return false;
    world.Step(2);
    auto* ui = world.scene().FindObjectOfType<game::InGameUI>(true);
    if (!ui) return false;
    ui->StartLevel();
    ui->StartElevator();
    world.Step(warmUpFrames);
    return true;
}

void BM_LevelRideFrame(benchmark::State& state) {
    TestWorld world(kSeed);
    if (!StartRide(world, 60 * 12)) {
        state.SkipWithError("the level scene did not build");
        return;
    }
    long long allocations = 0;
    int liveSum = 0;
    int pausedFrames = 0;  // a card choice freezes the game; such frames cost next to nothing
    double worst = 0;
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
    const WithoutLogCapture quiet;
    for (auto _ : state) {
        const long long before = bench::allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        world.Step();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::allocations.load() - before;
        if (ms > worst) worst = ms;
        state.PauseTiming();
        frameMs.push_back(ms);
        liveSum += LiveEnemies(world.scene());
        if (Time::timeScale() == 0) ++pausedFrames;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / n;
    state.counters["worstFrameMs"] = worst;
    // The mean carries the ride's end, when every gem on the floor flies to the character at
    // once; the median is the fight's steady frame.
    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty()) {
        state.counters["medianFrameMs"] = frameMs[frameMs.size() / 2];
        state.counters["p95FrameMs"] = frameMs[frameMs.size() * 95 / 100];
    }
    state.counters["liveEnemiesAvg"] = liveSum / n;
    state.counters["pausedFrames"] = pausedFrames;
    state.counters["extraProjectiles"] = ExtraProjectiles();
    SceneManager::UnregisterAll();
}
// 40 s of the ride at 60 frames a second: waves come and go, grenades and volleys fly.
BENCHMARK(BM_LevelRideFrame)->Iterations(2400)->Unit(benchmark::kMillisecond);

void BM_LevelRideRender(benchmark::State& state) {
    GlContext* ctx = GlContext::SharedOffscreen();
    if (!ctx) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    // Arg: samples a pixel. 4 as screenshots draw; 0 as a window and a browser canvas draw, which
    // is what a player's frame costs (in the software rasteriser the samples are most of it).
    const int screenshotSamples = ctx->offscreenSamples();
    if (!ctx->SetOffscreenSamples(static_cast<int>(state.range(0)))) {
        state.SkipWithError("offscreen target could not be made");
        return;
    }
    struct RestoreSamples {
        GlContext& ctx;
        int samples;
        ~RestoreSamples() { ctx.SetOffscreenSamples(samples); }
    } restore{*ctx, screenshotSamples};
    TestWorld world(kSeed);
    world.app().input().screenSize = {static_cast<float>(ctx->width()), static_cast<float>(ctx->height())};
    if (!StartRide(world, 60 * 11)) {
        state.SkipWithError("the level scene did not build");
        return;
    }
    SceneRenderer renderer;
    if (!renderer.Init()) {
        state.SkipWithError("scene renderer init failed");
        return;
    }
    // Warm-up: uploads, textures, atlases, shader variants (the driver allocates while JITting).
    // The game's update is measured by BM_LevelRideFrame; here only the draw is timed.
    const auto step = [&world] { world.Step(); };
    bench::WarmUpRendering(*ctx, renderer, world, 60, step);
    bench::MeasureRendering(state, *ctx, renderer, world, step);
    state.counters["liveEnemies"] = LiveEnemies(world.scene());
    SceneManager::UnregisterAll();
}
BENCHMARK(BM_LevelRideRender)->ArgName("samples")->Arg(4)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
