// Frame cost of the scene pass (components -> draw list -> GL, then the canvas) at the phone's
// portrait size, offscreen on Mesa: a busy wave of 300 objects under a small HUD.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "RenderedFrames.h"

#include <GLES3/gl3.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace engine;

// 300 objects over 4 meshes and 4 materials (a tenth with blob shadows), a spark effect, a trail,
// a dashed line, lights, fog, and a HUD of a few images and texts.
void BuildWave(Scene& scene, bool withHud) {
    scene.BeginBuild();
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 12, -14});
    cam.transform().SetEulerAngles({40, 0, 0});
    cam.AddComponent<Camera>();
    scene.CreateGameObject("Sun").AddComponent<Light>();
    GameObject& lamp = scene.CreateGameObject("Lamp");
    lamp.transform().SetPosition({0, 6, 4});
    lamp.transform().SetEulerAngles({90, 0, 0});
    lamp.AddComponent<Light>().type = Light::Type::Spot;
    auto& settings = scene.CreateGameObject("Settings").AddComponent<RenderSettings>();
    settings.fog = true;
    settings.heightFogStart = 3;
    settings.heightFogFalloff = 8;

    // All 300 objects share these four meshes and four materials through shared pointers, so the
    // scene has many objects but few distinct resources.
    const std::shared_ptr<Mesh> meshes[4] = {MeshFactory::Box(glm::vec3(0.5f)), MeshFactory::Sphere(0.3f),
                                             MeshFactory::Capsule(0.25f, 1.0f), MeshFactory::Cylinder(0.3f, 0.6f)};
    std::shared_ptr<Material> materials[4] = {std::make_shared<Material>("a", Color{1, 0.4f, 0.3f, 1}),
                                              std::make_shared<Material>("b", Color{0.3f, 0.7f, 1, 1}),
                                              std::make_shared<Material>("c", Color{0.9f, 0.9f, 0.3f, 1}),
                                              std::make_shared<Material>("d", Color{0.5f, 1, 0.5f, 1}, Shading::Unlit)};
    TextureDesc checker;
    checker.kind = TextureKind::Checker;
    // Only the first material gets the checker texture, so the wave mixes textured and untextured
    // surfaces.
    materials[0]->SetTexture(checker);
    for (int i = 0; i < 300; ++i) {
        GameObject& go = scene.CreateGameObject("Enemy");
        // A grid of 20 columns and 15 rows, 0.9 apart and centred on x = 0. The integer division i
        // / 20 is intended, as it gives the row: object 47 is in column 7, row 2, at x = -2.25 and
        // z = 1.8.
        go.transform().SetPosition({(i % 20 - 9.5f) * 0.9f, 0.5f, (i / 20) * 0.9f});
        auto& r = go.AddComponent<MeshRenderer>();
        r.mesh = meshes[i % 4];
        // Dividing by 4 first makes the material change once per four meshes, so all 16 pairs
        // occur: object 6 gets mesh 2 with material 1. Using i % 4 for both would leave just four
        // pairs.
        r.SetMaterial(materials[(i / 4) % 4]);
        r.blobShadow = i % 10 == 0;
    }
    GameObject& sparks = scene.CreateGameObject("Sparks");
    sparks.transform().SetEulerAngles({-90, 0, 0});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    // At 100 per second and a lifetime of one second, about 100 particles are alive once the
    // effect has filled up.
    ps.rateOverTime = 100;
    ps.startLifetime = 1.0f;
    ps.startSize = 0.25f;  // metres, spark-sized
    // A fixed seed keeps the sparks comparable from run to run.
    ps.randomSeed = 3;
    // The benchmark finds this object by name and moves it each frame, which is what gives the
    // trail its length. It is created before the HUD branch, so both arguments have it.
    GameObject& orb = scene.CreateGameObject("Orb");
    orb.AddComponent<TrailRenderer>(64).time = 0.5f;
    auto& line = scene.CreateGameObject("Guide").AddComponent<LineRenderer>();
    const glm::vec3 points[] = {{-4, 0.05f, 0}, {0, 0.05f, 3}, {4, 0.05f, 0}};
    line.SetPositions(points);
    line.startWidth = line.endWidth = 0.3f;
    auto dashes = std::make_shared<Material>("dashes");
    TextureDesc dash;
    dash.kind = TextureKind::Dashes;
    dashes->SetTexture(dash);
    line.material = dashes;
    line.textureMode = LineRenderer::TextureMode::Tile;

    // The build must be closed on this path too, hence the second EndBuild.
    if (!withHud) {
        scene.EndBuild();
        return;
    }
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>().SetReferenceResolution({1080, 1920});
    for (int i = 0; i < 8; ++i) {
        GameObject& go = scene.CreateGameObject("Badge", &canvas.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetSizeDelta({120, 120});
        // Badges are 120 wide and 130 apart, leaving gaps of 10; the last is at x = 1010, within
        // the 1080 reference width.
        rt.SetAnchoredPosition({100.0f + i * 130, -100});
        // Sprites alternate, so neighbouring badges do not use the same one.
        go.AddComponent<Image>(SpriteRef(i % 2 ? "coin" : "rounded_rect")).type = Image::Type::Sliced;
        GameObject& label = scene.CreateGameObject("Label", &go.transform());
        label.AddComponent<RectTransform>().SetSizeDelta({120, 60});
        label.AddComponent<Text>("1.2K").fontSize = 36;
    }
    scene.EndBuild();
}

void BM_SceneFrame300Objects(benchmark::State& state) {
    GlContext* ctx = GlContext::SharedOffscreen();
    if (!ctx) {
        // SkipWithError only marks the run as failed; the return is what keeps the code below from
        // using a null context.
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    TestWorld world;
    // Set before the scene is built and stepped, so the input's screen size already matches the
    // surface being drawn to.
    world.app().input().screenSize = {static_cast<float>(ctx->width()), static_cast<float>(ctx->height())};
    BuildWave(world.scene(), state.range(0) != 0);
    SceneRenderer renderer;
    if (!renderer.Init()) {
        state.SkipWithError("scene renderer init failed");
        return;
    }
    Transform& orb = world.scene().Find("Orb")->transform();
    float t = 0;
    // Moves the orb round a circle of radius 3 by 0.05 radians a frame, about 126 frames per turn.
    // The helpers take this lambda by value, but it captures by reference, so t runs on from the
    // warm-up into the measured frames instead of restarting, and the trail does not jump.
    const auto frame = [&] {
        world.Step();
        orb.SetPosition({std::cos(t) * 3, 1, std::sin(t) * 3});
        t += 0.05f;
    };
    // Warm-up: uploads meshes, builds textures and atlases, fills the particle pool, sizes the
    // scratch buffers, and lets llvmpipe JIT its shader variants (which allocate in the driver).
    bench::WarmUpRendering(*ctx, renderer, world, 90, frame);
    // The frame lambda runs with the timer paused, so stepping the world is left out and only
    // drawing is timed.
    bench::MeasureRendering(state, *ctx, renderer, world, frame);
    // Read after the loop, so this is the size of the last frame's draw list.
    state.counters["items"] = static_cast<double>(renderer.drawList().items().size());
}
// Argument: 1 with the HUD canvas, 0 the 3D pass alone.
BENCHMARK(BM_SceneFrame300Objects)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
