/*
 * Turns a scene into one drawn frame: collects its active camera, settings, lights, meshes,
 * particles, trails, lines and damage numbers into a shared draw list, renders that list, then
 * draws the canvas on top. Draw drives everything, and the Fill methods communicate through the
 * list and two shadow fields, so their order matters: the camera comes first because warm-up
 * copies it, and the settings come before the meshes because blob shadows read them. Without a
 * usable camera the list keeps only a black clear colour, and the canvas is still drawn. While a
 * scene is warming up, part of each draw also goes to preparing items ahead of the real render.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRendererBase.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWarmUp.h"
#include "platform/render/TrailRenderer.h"
#include "platform/services/DamageNumberPool.h"

namespace engine {

namespace {

// Opacity of a blob shadow whose object rests on the ground; FillMeshes scales it down as the
// object rises.
constexpr float kShadowOpacity = 0.45f;
constexpr float kShadowSpread = 1.15f;   // a blob a little wider than the object reads as contact
constexpr float kSpotInnerShare = 0.6f;  // share of a spot's cone that is fully lit

// The camera that draws `scene`: its enabled camera tagged "MainCamera" (what Camera::main()
// gives for the active scene; this also serves a scene that is not the active one), else its
// first enabled camera.
const Camera* CameraOf(const RenderRegistry* registry) {
    // A scene without a RenderRegistry ends up here with null. The null result makes FillCamera
    // return false, which is what lets Draw dereference the registry afterwards without its own
    // check.
    if (!registry) return nullptr;
    const Camera* first = nullptr;
    for (const Camera* c : registry->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// Any mode other than Tile is drawn stretched.
RibbonUv UvOf(LineRenderer::TextureMode mode) {
    return mode == LineRenderer::TextureMode::Tile ? RibbonUv::Tile : RibbonUv::Stretch;
}

}  // namespace

// Can be called again: once ready, it returns at once.
bool SceneRenderer::Init() {
    if (ready()) return true;
    // Both renderers are initialised before either result is tested, so a failure in the first
    // does not hide one in the second.
    const bool worldOk = world_.Init();
    const bool uiOk = ui_.Init();
    if (!worldOk || !uiOk) {
        Log::Error("SceneRenderer: no usable OpenGL ES 3.0 context; the scene will not be drawn.");
        return false;
    }
    return true;
}

void SceneRenderer::Draw(Scene& scene, int width, int height) {
    // Reset before the early return, so a skipped draw reports empty stats instead of those of the
    // previous frame.
    stats_ = Stats{};
    if (!ready() || width <= 0 || height <= 0) return;
    list_.Clear();
    const RenderRegistry* registry = scene.FindSystem<RenderRegistry>();
    if (FillCamera(registry)) {
        // Has to run before world_.Render: Prepare draws into the same frame buffer without
        // clearing, and the clear in Render wipes what it left.
        WarmUp(scene, width, height);
        FillSettings(*registry);
        FillLights(*registry);
        FillMeshes(*registry);
        FillParticles(*registry);
        FillTrails(*registry);
        FillLines(*registry);
        FillDamageNumbers(scene);
        if (worldText_) worldText_(scene, list_);
    }
    world_.Render(list_, width, height);
    stats_.world = world_.stats();
    // The interface goes last so that it covers the world. When the canvas reports that it drew
    // nothing, stats_.ui keeps its reset values.
    if (canvas_.Draw(scene, ui_, width, height)) stats_.ui = ui_.stats();
}

// Advances by one stage per draw: the first draw of a scene creates the RenderWarmUp system, the
// next collects the items, and later ones prepare them in time-limited slices until done.
void SceneRenderer::WarmUp(Scene& scene, int width, int height) {
    RenderWarmUp* warmUp = scene.FindSystem<RenderWarmUp>();
    if (!warmUp) {
        scene.GetSystem<RenderWarmUp>();  // the first frame only marks the scene as seen
        return;
    }
    if (warmUp->done()) return;
    if (!warmUp->collected()) {
        warmUp->Collect(scene);
        return;
    }
    // One item a draw: each may be a shader variant the driver builds, so the time check
    // between them keeps a slice near its budget.
    constexpr std::size_t kItemsPerDraw = 1;
    const auto start = std::chrono::steady_clock::now();
    // The budget is tested after an item, so each slice prepares at least one and warm-up
    // progresses even when a single item takes longer than kWarmUpSliceSeconds.
    do {
        warmList_.Clear();
        warmList_.camera = list_.camera;
        warmUp->FillNext(warmList_, kItemsPerDraw);
        world_.Prepare(warmList_, width, height);
    } while (!warmUp->done() &&
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < kWarmUpSliceSeconds);
}

bool SceneRenderer::FillCamera(const RenderRegistry* registry) {
    CameraData& data = list_.camera;
    // Starts from defaults so that nothing from the previous frame's camera survives when none is
    // found.
    data = CameraData{};
    const Camera* camera = CameraOf(registry);
    if (!camera) {
        // Nothing to look through: a black frame under the user interface.
        data.clearColor = Color{0, 0, 0, 1};
        return false;
    }
    const Transform& t = camera->transform();
    data.position = t.position();
    data.rotation = t.rotation();
    data.fieldOfView = camera->fieldOfView;
    data.nearPlane = camera->nearClipPlane;
    data.farPlane = camera->farClipPlane;
    data.clearColor = camera->clearColor;
    return true;
}

void SceneRenderer::FillSettings(const RenderRegistry& registry) {
    const RenderSettings* settings = nullptr;
    // The first active settings object in registry order wins; others are ignored.
    for (const RenderSettings* s : registry.settings())
        if (s->isActiveAndEnabled()) {
            settings = s;
            break;
        }
    // Defaults are written before the null check, so a scene without settings does not inherit the
    // fog, ambient or shadow values of the scene drawn before it.
    list_.fog = FogData{};
    list_.ambient = DrawList::kDefaultAmbient;
    list_.blobShadowsEnabled = true;
    shadowGround_ = 0.0f;
    shadowFade_ = 4.0f;
    if (!settings) return;
    list_.ambient = settings->ambientLight;
    list_.fog.enabled = settings->fog;
    list_.fog.color = settings->fogColor;
    list_.fog.start = settings->fogStartDistance;
    list_.fog.end = settings->fogEndDistance;
    list_.fog.heightTop = settings->heightFogStart;
    // The renderer's falloff thickens downwards when positive; the settings' rises when positive.
    list_.fog.heightFalloff = -settings->heightFogFalloff;
    list_.blobShadowsEnabled = settings->blobShadows;
    shadowGround_ = settings->shadowGroundHeight;
    shadowFade_ = settings->shadowFadeHeight;
}

// The list holds one directional and one spot light. The first active light of each type in
// registry order fills its slot, and further ones are skipped.
void SceneRenderer::FillLights(const RenderRegistry& registry) {
    list_.light = DirectionalLightData{};
    list_.light.intensity = 0.0f;  // no directional light: ambient (and spot) only
    list_.spot = SpotLightData{};
    bool haveSun = false;
    for (const Light* light : registry.lights()) {
        if (!light->isActiveAndEnabled()) continue;
        const Transform& t = light->transform();
        if (light->type == Light::Type::Directional && !haveSun) {
            haveSun = true;
            list_.light.direction = t.forward();
            list_.light.color = light->color;
            list_.light.intensity = light->intensity;
        } else if (light->type == Light::Type::Spot && !list_.spot.enabled) {
            SpotLightData& spot = list_.spot;
            spot.enabled = true;
            spot.position = t.position();
            spot.direction = t.forward();
            spot.color = light->color;
            spot.intensity = light->intensity;
            spot.range = light->range;
            spot.spotAngle = light->spotAngle;
            // A spotAngle of 50 gives an innerAngle of 30; the light falls off between the two.
            spot.innerAngle = light->spotAngle * kSpotInnerShare;
        }
    }
}

void SceneRenderer::FillMeshes(const RenderRegistry& registry) {
    for (const MeshRendererBase* renderer : registry.meshes()) {
        if (!renderer->isActiveAndEnabled()) continue;
        const Mesh* mesh = renderer->mesh.get();
        const Material* material = renderer->material().get();
        if (!mesh || !material) continue;
        const Transform& t = renderer->transform();
        list_.AddMesh(*mesh, *material, t.localToWorldMatrix());
        if (!renderer->blobShadow || !list_.blobShadowsEnabled) continue;
        const glm::vec3 at = t.position();
        const float height = at.y - shadowGround_;
        // The small tolerance keeps the shadow of an object that sits slightly under the ground
        // height; the clamp below then treats it as height 0.
        if (height < -0.05f) continue;  // below the floor: nothing to fall on
        // Fades linearly with height: with a fade height of 4, an object 1 above the ground gets
        // 0.75, so an opacity of about 0.34, and at 4 or more it gets no shadow. A fade height
        // near zero would divide by zero, so it means full strength at any height.
        const float fade = shadowFade_ > 1e-3f ? 1.0f - Mathf::Clamp01(height / shadowFade_) : 1.0f;
        if (fade <= 0.0f) continue;
        // The absolute value keeps the size positive for mirrored objects with negative scale.
        // Rotation is not considered, so a long object turned sideways keeps the same round blob.
        const glm::vec3 size = mesh->Bounds().Size() * glm::abs(t.lossyScale());
        const float radius = 0.5f * std::max(size.x, size.z) * kShadowSpread;
        list_.AddBlobShadow({at.x, shadowGround_, at.z}, radius, kShadowOpacity * fade);
    }
}

void SceneRenderer::FillParticles(const RenderRegistry& registry) {
    for (const ParticleSystem* system : registry.particleSystems()) {
        if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
        const bool local = system->simulationSpace == ParticleSystem::SimulationSpace::Local;
        const glm::mat4 toWorld = local ? system->transform().localToWorldMatrix() : glm::mat4(1.0f);
        for (const ParticleSystem::Particle& p : system->particles()) {
            // Only the position goes through the transform; p.size is passed on unscaled, even for
            // a local-space system on a scaled object.
            const glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
            list_.AddParticle(at, p.size, p.color);
        }
    }
}

void SceneRenderer::FillTrails(const RenderRegistry& registry) {
    for (const TrailRenderer* trail : registry.trails()) {
        if (!trail->isActiveAndEnabled()) continue;
        const int samples = trail->positionCount();
        const glm::vec3 head = trail->transform().position();
        // While emitting, the ribbon reaches the object itself, not only its last sample.
        const bool liveHead =
            trail->emitting && (samples == 0 || glm::distance(trail->GetPosition(samples - 1), head) > 1e-4f);
        const int count = samples + (liveHead ? 1 : 0);
        // A ribbon needs two points, and the division by count - 1 below relies on it. One sample
        // plus a live head is enough; a live head alone is not.
        if (count < 2) continue;
        list_.BeginRibbon(trail->material.get(), RibbonUv::Stretch);
        for (int i = 0; i < count; ++i) {
            // Samples run from oldest to newest, so t falls as i grows: with 5 points it goes 1,
            // 0.75, 0.5, 0.25, 0.
            const float t = 1.0f - static_cast<float>(i) / static_cast<float>(count - 1);  // 0 head, 1 tail
            const glm::vec3 at = i < samples ? trail->GetPosition(i) : head;
            list_.AddRibbonPoint(at, trail->WidthAt(t), trail->ColorAt(t));
        }
    }
}

void SceneRenderer::FillLines(const RenderRegistry& registry) {
    for (const LineRenderer* line : registry.lines()) {
        if (!line->isActiveAndEnabled()) continue;
        const auto& points = line->positions();
        const int n = static_cast<int>(points.size());
        if (n < 2) continue;
        const glm::mat4 toWorld = line->useWorldSpace ? glm::mat4(1.0f) : line->transform().localToWorldMatrix();
        // A loop repeats its first point to close the shape: 4 points give 5 ribbon points, and i
        // % n maps the last back to point 0. That closing point takes the end width and colour, so
        // differing start and end values meet there in a visible step.
        const int count = n + (line->loop ? 1 : 0);
        list_.BeginRibbon(line->material.get(), UvOf(line->textureMode));
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count - 1);  // 0 start, 1 end
            const glm::vec3 at = glm::vec3(toWorld * glm::vec4(points[static_cast<std::size_t>(i % n)], 1.0f));
            list_.AddRibbonPoint(at, Mathf::Lerp(line->startWidth, line->endWidth, t),
                                 Color::Lerp(line->startColor, line->endColor, t));
        }
    }
}

void SceneRenderer::FillDamageNumbers(const Scene& scene) {
    const DamageNumberPool* pool = scene.FindSystem<DamageNumberPool>();
    if (!pool) return;
    // One style is reused for all numbers, so every field that varies must be set again in each
    // pass of the loop; only the outline's RGB stays fixed.
    TextStyle style;
    style.outlineColor = Color{0.05f, 0.04f, 0.08f, 1};
    for (const DamageNumber& number : pool->Active()) {
        const float alpha = number.color.a * number.alpha;
        if (alpha <= 0.0f) continue;
        style.size = kDamageNumberSize * number.scale;
        // Scaled together with the size, so the outline keeps its proportion as a number grows or
        // shrinks.
        style.outlineWidth = kDamageNumberOutline * number.scale;
        style.color = number.color;
        style.color.a = alpha;
        // The outline takes the same combined alpha as the fill, for example 0.8 * 0.5 = 0.4, so
        // both fade out together.
        style.outlineColor.a = alpha;
        list_.AddWorldText(number.position, number.text(), style, FontWeight::Bold);
    }
}

}  // namespace engine
