#pragma once

// The render benchmarks' shared loop: a warm-up that draws until uploads, atlases and the GL
// driver's shader compiles are done, then frames in which only the draw is timed and its heap
// allocations counted. Include after AllocationCounter.h (one file per benchmark program).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "AllocationCounter.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/render/GlContext.h"
#include "platform/render/SceneRenderer.h"

namespace bench {

// One drawn frame; glFinish because llvmpipe renders asynchronously and the whole frame counts.
inline void DrawFrame(engine::GlContext& ctx, engine::SceneRenderer& renderer, engine::Scene& scene) {
    ctx.BeginFrame();
    renderer.Draw(scene, ctx.width(), ctx.height());
    ctx.EndFrame();
    glFinish();
}

// `frames` frames of `step()` then a draw, untimed.
template <class Step>
void WarmUpRendering(engine::GlContext& ctx, engine::SceneRenderer& renderer, engine::TestWorld& world, int frames,
                     Step step) {
    for (int i = 0; i < frames; ++i) {
        step();
        DrawFrame(ctx, renderer, world.scene());
    }
}

// The measured loop: `step()` untimed, then a timed draw. Sets drawAllocsPerFrame, drawCalls,
// worldDrawCalls, uiDrawCalls, width and height; the caller adds counters of its own.
template <class Step>
void MeasureRendering(benchmark::State& state, engine::GlContext& ctx, engine::SceneRenderer& renderer,
                      engine::TestWorld& world, Step step) {
    long long drawAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        step();  // the game's update is not the render cost
        state.ResumeTiming();
        const long long before = allocations.load();
        ctx.BeginFrame();
        renderer.Draw(world.scene(), ctx.width(), ctx.height());
        drawAllocations += allocations.load() - before;
        ctx.EndFrame();
        glFinish();
    }
    state.counters["drawAllocsPerFrame"] =
        static_cast<double>(drawAllocations) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = renderer.stats().drawCalls();
    state.counters["worldDrawCalls"] = renderer.stats().world.drawCalls;
    state.counters["uiDrawCalls"] = renderer.stats().ui.drawCalls;
    state.counters["width"] = ctx.width();
    state.counters["height"] = ctx.height();
}

}  // namespace bench
