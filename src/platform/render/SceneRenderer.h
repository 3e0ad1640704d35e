#pragma once

#include <functional>

#include "platform/render/CanvasRenderer.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer3D.h"
#include "platform/render/UiRenderer.h"

namespace engine {

class Camera;
class RenderRegistry;
class Scene;

// The scene pass: turns a scene's components into one frame. Each Draw fills a reused DrawList
// from the camera, lights, RenderSettings, mesh renderers (with blob shadows), particle systems,
// trails, lines and the scene's floating damage numbers (world text), renders it with
// Renderer3D, then draws the scene's canvases on top.
// Only enabled components on active objects are drawn. Steady frames allocate nothing.
// Needs a current GL context for Init and Draw.
class SceneRenderer {
public:
    struct Stats {
        RenderStats world;  // the 3D pass
        RenderStats ui;     // the canvas pass
        int drawCalls() const { return world.drawCalls + ui.drawCalls; }
    };
    // Em height of a damage number at scale 1, metres; outlined so it reads over any floor.
    static constexpr float kDamageNumberSize = 0.55f;
    static constexpr float kDamageNumberOutline = 0.06f;
    // Longest a frame spends drawing ahead of need, seconds (one item always goes, whatever it
    // costs); small enough that the floor's frames stay smooth while the warm-up runs.
    static constexpr double kWarmUpSliceSeconds = 0.004;
    // Adds more world-space text (labels, markers) to the frame's list; called every Draw after
    // the scene's own drawables and damage numbers. Set once; no allocation per call of its own.
    using WorldTextSource = std::function<void(Scene&, DrawList&)>;

    // Builds both renderers. False (logged) without a usable GL context; Draw then does nothing.
    bool Init();
    bool ready() const { return world_.ready() && ui_.ready(); }

    // Draws `scene` into the bound target of width x height pixels. The camera is the scene's
    // enabled camera tagged "MainCamera" (Camera::main() for the active scene), else its first
    // enabled camera; with none the frame is cleared to black and the user interface is still
    // drawn. Cost: linear in the scene's enabled drawables; no allocation once warmed up.
    void Draw(Scene& scene, int width, int height);

    void SetWorldTextSource(WorldTextSource source) { worldText_ = std::move(source); }

    // Counters of the last Draw.
    const Stats& stats() const { return stats_; }
    // What the last Draw sent to the 3D renderer (for tests and tools).
    const DrawList& drawList() const { return list_; }

private:
    // False when the scene has no camera to draw through (the list then only clears to black).
    bool FillCamera(const RenderRegistry* registry);
    void FillLights(const RenderRegistry& registry);
    void FillSettings(const RenderRegistry& registry);
    void FillMeshes(const RenderRegistry& registry);
    void FillParticles(const RenderRegistry& registry);
    void FillTrails(const RenderRegistry& registry);
    void FillLines(const RenderRegistry& registry);
    void FillDamageNumbers(const Scene& scene);
    // A slice of the scene's warm-up (RenderWarmUp) before its frame: nothing on the scene's
    // first frame (the start-up), the gathering on its second, then about kWarmUpSliceSeconds
    // of drawing ahead of need per frame until everything the scene holds has been drawn once.
    void WarmUp(Scene& scene, int width, int height);

    Renderer3D world_;
    UiRenderer ui_;
    CanvasRenderer canvas_;
    DrawList list_;
    DrawList warmList_;
    WorldTextSource worldText_;
    Stats stats_;
    float shadowGround_ = 0.0f;  // metres, world y
    float shadowFade_ = 4.0f;    // metres above the ground where a blob shadow is gone
};

}  // namespace engine
