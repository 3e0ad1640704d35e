// Frame cost of the 3D renderer at the phone's portrait size, offscreen on Mesa.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <GLES3/gl3.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/GlContext.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Renderer3D.h"
#include "platform/render/textures/SpriteFactory.h"
#include "platform/render/UiRenderer.h"

namespace {

using namespace engine;

// 300 objects over 4 meshes and 4 materials, 30 blob shadows, 100 particles: a busy wave.
struct Scene {
    std::shared_ptr<Mesh> meshes[4] = {MeshFactory::Box(glm::vec3(0.5f)), MeshFactory::Sphere(0.3f),
                                       MeshFactory::Capsule(0.25f, 1.0f), MeshFactory::Cylinder(0.3f, 0.6f)};
    // The constructor gives only the first material a texture and the last is unlit, so one frame
    // mixes textured, plain and unlit surfaces.
    Material materials[4] = {Material("a", {1, 0.4f, 0.3f, 1}), Material("b", {0.3f, 0.7f, 1, 1}),
                             Material("c", {0.9f, 0.9f, 0.3f, 1}), Material("d", {0.5f, 1, 0.5f, 1}, Shading::Unlit)};
    DrawList list;

    // Camera, fog and spot light are set once here. Fill does not set them again, so every frame
    // relies on list.Clear() leaving them in place.
    Scene() {
        TextureDesc checker;
        checker.kind = TextureKind::Checker;
        materials[0].SetTexture(checker);
        list.camera.position = {0, 12, -14};
        list.camera.rotation = glm::quat(glm::radians(glm::vec3(40, 0, 0)));
        list.fog.enabled = true;
        list.spot.enabled = true;
        list.spot.position = {0, 6, 0};
    }
    // Rebuilds the whole draw list for time t; the object count and the mesh and material pairing
    // stay the same, and only the z positions change with t.
    void Fill(float t) {
        list.Clear();
        for (int i = 0; i < 300; ++i) {
            // A grid of 20 columns and 15 rows, 0.9 apart, centred on x = 0. The integer division
            // i / 20 picks the row: i = 47 is column 7, row 2, so x = -2.25 and z = 1.8 plus a
            // sway of at most 0.1.
            const glm::vec3 at((i % 20 - 9.5f) * 0.9f, 0.5f, (i / 20) * 0.9f + std::sin(t + i) * 0.1f);
            // The mesh changes with every object and the material with every fourth, so all 16
            // pairs come round every 16 objects and neighbours in the list never share a mesh.
            // Object 6 takes mesh 2 and material 1.
            list.AddMesh(*meshes[i % 4], materials[(i / 4) % 4], glm::translate(glm::mat4(1.0f), at));
            if (i % 10 == 0) list.AddBlobShadow({at.x, 0, at.z}, 0.4f);
        }
        for (int i = 0; i < 100; ++i)
            list.AddParticle({(i % 10) - 5.0f, 2.0f + i * 0.02f, i * 0.1f}, 0.2f, {1, 0.7f, 0.2f, 0.8f});
    }
};

void BM_Render300Objects(benchmark::State& state) {
    GlContext* ctx = GlContext::SharedOffscreen();
    if (!ctx) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    Renderer3D renderer;
    if (!renderer.Init()) {
        state.SkipWithError("renderer init failed");
        return;
    }
    Scene scene;
    float t = 0;
    // Warm-up: uploads meshes, builds textures, sizes the scratch buffers, and lets llvmpipe
    // finish JIT-compiling its shader variants (which allocate inside the driver).
    for (int i = 0; i < 30; ++i) {
        // t stays 0 through the warm-up; it starts to advance in the timed loop.
        scene.Fill(t);
        ctx->BeginFrame();
        renderer.Render(scene.list, ctx->width(), ctx->height());
        ctx->EndFrame();
        glFinish();
    }
    // Read after the warm-up so that its allocations stay out of the result. The difference taken
    // after the loop covers Fill as well as Render, as both run inside it.
    const long allocationsBefore = bench::allocations.load();
    for (auto _ : state) {
        scene.Fill(t += 0.016f);
        ctx->BeginFrame();
        renderer.Render(scene.list, ctx->width(), ctx->height());
        ctx->EndFrame();
        glFinish();  // llvmpipe renders asynchronously; count the whole frame
    }
    state.counters["allocsPerFrame"] =
        static_cast<double>(bench::allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["width"] = ctx->width();
    state.counters["height"] = ctx->height();
}
BENCHMARK(BM_Render300Objects)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_UiHudFrame(benchmark::State& state) {
    GlContext* ctx = GlContext::SharedOffscreen();
    if (!ctx) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    UiRenderer ui;
    if (!ui.Init()) {
        state.SkipWithError("ui init failed");
        return;
    }
    TextStyle style;
    style.size = 28;
    style.outlineWidth = 2;
    long allocationsBefore = 0;
    bool warm = false;
    for (auto _ : state) {
        if (!warm) {  // the first frame builds the atlases and sizes the buffers
            warm = true;
            // -1 marks that the baseline is still to be taken; the check at the end of this same
            // frame replaces it with the real count.
            allocationsBefore = -1;
        }
        ctx->BeginFrame();
        ui.Begin(ctx->width(), ctx->height());
        // Eight columns and five rows at a pitch of 64, with the sprite alternating on every draw:
        // i = 13 is a circle at x = 330, y = 164.
        for (int i = 0; i < 40; ++i)
            ui.DrawSprite(SpriteFactory::Get(i % 2 ? "circle" : "rounded_rect"),
                          {10.0f + (i % 8) * 64, 100.0f + (i / 8) * 64, 60, 60});
        for (int i = 0; i < 10; ++i)
            ui.DrawText("1.25K coins", {20, 500.0f + i * 40, 500, 40}, style, FontWeight::Bold);
        ui.End();
        ctx->EndFrame();
        glFinish();
        // Runs once, after the first frame has finished: the count is never negative, so the
        // condition is false from then on.
        if (allocationsBefore < 0) allocationsBefore = bench::allocations.load();
    }
    // The first frame lies before the baseline, so 101 iterations are divided by 100. The lower
    // bound of 1 avoids a division by zero when only one iteration ran.
    state.counters["allocsPerFrame"] = static_cast<double>(bench::allocations.load() - allocationsBefore) /
                                       static_cast<double>(std::max<int64_t>(state.iterations() - 1, 1));
    state.counters["drawCalls"] = ui.stats().drawCalls;
}
BENCHMARK(BM_UiHudFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
