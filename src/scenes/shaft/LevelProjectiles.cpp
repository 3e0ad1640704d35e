/*
 * Builds the prefabs for the gun's shots and their effects from one table of designs, and the
 * scene object that pools the shots. The row index ties everything together: it selects name,
 * colour, size and speed, and rows from 5 up count as shells, with round bodies, wider triggers,
 * longer-lasting trails and larger explosions. Body mesh, material and effect prefabs are made
 * once per template and captured by its build function, so copies share them. Shot effects are set
 * up through Burst, whose result callers adjust; the upgrade rings configure their own emitter.
 */
#include "scenes/shaft/LevelProjectiles.h"

#include <memory>
#include <string>

#include "character/BulletControl.h"
#include "character/BulletFactory.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "scenes/shaft/LevelLayers.h"

namespace game::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFactory;
using engine::ParticleSystem;

// One row of the shot table. The row's position is the template index, so reordering rows changes
// which gun level or grenade gets which design.
struct ShotDesign {
    const char* name;
    Color colour;
    float radius;   // body, metres
    float stretch;  // body length along z over its width
    float speed;    // m/s
    int trailPoints;
};

// Default shots grow hotter and heavier with the gun; 5 to 7 are shells thrown in an arc.
constexpr ShotDesign kShots[LevelProjectiles::kTemplateCount] = {
    {"ShotYellow", {1.0f, 0.90f, 0.30f, 1}, 0.09f, 2.2f, 24, 16},
    {"ShotOrange", {1.0f, 0.62f, 0.18f, 1}, 0.10f, 2.4f, 25, 16},
    {"ShotCyan", {0.35f, 0.95f, 1.0f, 1}, 0.10f, 3.0f, 27, 18},
    {"ShotGreen", {0.45f, 1.0f, 0.40f, 1}, 0.12f, 2.6f, 28, 18},
    {"ShotViolet", {0.80f, 0.45f, 1.0f, 1}, 0.13f, 2.6f, 29, 20},
    {"ShellBlast", {1.0f, 0.30f, 0.22f, 1}, 0.17f, 1.3f, 26, 20},
    {"ShellFire", {1.0f, 0.55f, 0.10f, 1}, 0.19f, 1.0f, 22, 20},
    {"ShellIce", {0.55f, 0.85f, 1.0f, 1}, 0.19f, 1.0f, 22, 20},
};

// Adds an emitter that fires a single burst at time 0 and nothing after it, since the continuous
// rate is zero and looping is off. It returns the emitter so that a caller can override single
// fields, as the explosion and the muzzle flash do.
ParticleSystem& Burst(GameObject& go, Color colour, int count, float speed, float size, float lifetime,
                      float gravity = 0) {
    auto& p = go.AddComponent<ParticleSystem>();
    p.loop = false;
    p.duration = lifetime;
    p.rateOverTime = 0;
    p.bursts.push_back({0.0f, count, 1, 0.01f});
    p.startColor = colour;
    // White with zero alpha leaves the hue alone and only fades the particles out.
    p.endColorTint = Color{1, 1, 1, 0};
    p.startSpeed = speed;
    p.startSize = size;
    p.endSizeMultiplier = 0.2f;
    p.startLifetime = lifetime;
    p.gravityModifier = gravity;
    p.shape = ParticleSystem::Shape::Sphere;
    p.shapeRadius = 0.1f;
    // The cap equals the burst, so a caller that adds particles to the returned emitter has to
    // raise this too.
    p.maxParticles = count;
    // In world space, particles already emitted stay where they are when the object moves on.
    p.simulationSpace = ParticleSystem::SimulationSpace::World;
    return p;
}

engine::Prefab HitEffect(const ShotDesign& design) {
    // The build function can run after this call has returned, so it captures the colour by value
    // and not the design by reference.
    const Color colour = design.colour;
    return engine::Prefab(std::string(design.name) + "Hit",
                          [colour](GameObject& root) { Burst(root, colour, 10, 3.0f, 0.16f, 0.3f, 0.4f); });
}

// Grenades blow a big ball of fire (or frost); bullets a small pop.
engine::Prefab ExplosionEffect(const ShotDesign& design, bool shell) {
    const Color colour = design.colour;
    return engine::Prefab(std::string(design.name) + "Explosion", [colour, shell](GameObject& root) {
        // Before gravity, shell particles reach about 3 metres (5.5 * 0.55) and bullet particles
        // half a metre (2.0 * 0.25).
        ParticleSystem& core = Burst(root, colour, shell ? 34 : 8, shell ? 5.5f : 2.0f, shell ? 0.6f : 0.22f,
                                     shell ? 0.55f : 0.25f, shell ? 0.2f : 0);
        // Replaces Burst's end size of 0.2: shell particles swell from 0.6 to 0.84, while bullet
        // particles shrink to 0.3 of their start size.
        core.endSizeMultiplier = shell ? 1.4f : 0.3f;
        if (!shell) return;
        // The flash has its own colour, size and lifetime, so it needs a second emitter on a
        // child. Its three pale particles grow from 1.6 to 3.52 and are gone after 0.18 s, well
        // before the 0.55 s fireball.
        GameObject& flash = root.scene().CreateGameObject("Flash", &root.transform());
        ParticleSystem& f = Burst(flash, Color{1, 1, 0.85f, 0.9f}, 3, 0.2f, 1.6f, 0.18f);
        f.endSizeMultiplier = 2.2f;
    });
}

void BuildShot(GameObject& root, int index, const std::shared_ptr<Mesh>& body, const std::shared_ptr<Material>& glow,
               const engine::Prefab& hit, const engine::Prefab& explosion) {
    const ShotDesign& design = kShots[index];
    root.SetLayer(LevelLayers::kProjectile);
    auto& sphere = root.AddComponent<engine::SphereCollider>();
    // The trigger is wider than the drawn body, 0.22 against at most 0.13 for bullets and 0.35
    // against at most 0.19 for shells, so a near miss still counts as a touch.
    sphere.SetRadius(index >= 5 ? 0.35f : 0.22f);
    sphere.SetIsTrigger(true);

    // This must stay the first child: Templates turns child 0 of the bullets after this function
    // returns.
    GameObject& bodyObject = root.scene().CreateGameObject("Body", &root.transform());
    bodyObject.SetLayer(LevelLayers::kProjectile);
    auto& mesh = bodyObject.AddComponent<engine::MeshRenderer>();
    mesh.mesh = body;
    mesh.SetMaterial(glow);
    mesh.castShadows = false;

    auto& trail = root.AddComponent<engine::TrailRenderer>(design.trailPoints);
    // At its design speed the first shot draws about 2.9 metres of trail (24 * 0.12), and the
    // first shell about 9.1 (26 * 0.35).
    trail.time = index >= 5 ? 0.35f : 0.12f;
    trail.minVertexDistance = 0.08f;
    trail.startWidth = design.radius * 1.6f;
    trail.endWidth = 0;
    trail.startColor = design.colour;
    // The same hue with zero alpha lets the tail fade without shifting towards another colour.
    trail.endColor = Color{design.colour.r, design.colour.g, design.colour.b, 0};

    auto& bullet = root.AddComponent<BulletControl>();
    bullet.speed = design.speed;
    bullet.hitParticle = hit;
    bullet.explosionParticle = explosion;
    // Height over the flight's progress: start, apex, landing (values rewritten in flight).
    bullet.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 0.0f}});
}

// A burst of 24 and then 60 a second for half a second make about 54 particles. They live 0.9 s,
// longer than the emission lasts, so all can be alive together and the cap of 64 has to cover
// them.
engine::Prefab UpgradeRing(const char* name, Color colour) {
    return engine::Prefab(
        name,
        [colour](GameObject& root) {
            auto& p = root.AddComponent<ParticleSystem>();
            p.loop = false;
            p.duration = 0.5f;
            p.rateOverTime = 60;
            p.bursts.push_back({0.0f, 24, 1, 0.01f});
            p.startColor = colour;
            p.endColorTint = Color{1, 1, 1, 0};
            p.startSpeed = 2.8f;
            p.startSize = 0.22f;
            p.endSizeMultiplier = 0.3f;
            p.startLifetime = 0.9f;
            p.shape = ParticleSystem::Shape::Cone;
            p.shapeAngle = 12;
            p.shapeRadius = 0.7f;
            p.maxParticles = 64;
            p.simulationSpace = ParticleSystem::SimulationSpace::World;
        },
        engine::QuaternionMath::Euler(-90, 0, 0));  // the template's own rotation: rising
}

}  // namespace

std::vector<engine::Prefab> LevelProjectiles::Templates() {
    std::vector<engine::Prefab> templates;
    for (int i = 0; i < kTemplateCount; ++i) {
        const ShotDesign& design = kShots[i];
        const bool shell = i >= 5;
        // A capsule's height is its diameter times the stretch; the first shot gets 0.09 * 2 * 2.2
        // = 0.396 metres.
        auto body = shell ? MeshFactory::Sphere(design.radius, 10, 8)
                          : MeshFactory::Capsule(design.radius, design.radius * 2 * design.stretch, 8);
        auto glow =
            std::make_shared<Material>(std::string(design.name) + "Glow", design.colour, engine::Shading::Unlit);
        engine::Prefab hit = HitEffect(design);
        engine::Prefab explosion = ExplosionEffect(design, shell);
        // Capsules stand along y; the template turns the body to fly along z.
        templates.emplace_back(design.name, [i, body, glow, hit, explosion, shell](GameObject& root) {
            BuildShot(root, i, body, glow, hit, explosion);
            // Only the body child is turned, so the root's own axes, trigger and trail are
            // unaffected.
            if (!shell) root.transform().GetChild(0)->SetLocalEulerAngles({90, 0, 0});
        });
    }
    return templates;
}

engine::Prefab LevelProjectiles::MuzzleFlash() {
    return engine::Prefab("MuzzleFlash", [](GameObject& root) {
        // Six sparks reach roughly half a metre (4.0 * 0.12) inside a narrow cone instead of
        // Burst's default sphere.
        ParticleSystem& sparks = Burst(root, Color{1.0f, 0.85f, 0.4f, 1}, 6, 4.0f, 0.14f, 0.12f);
        sparks.shape = ParticleSystem::Shape::Cone;
        sparks.shapeAngle = 18;
        GameObject& flash = root.scene().CreateGameObject("Flash", &root.transform());
        // With zero speed the single particle stays at the muzzle, and it fades in half the
        // sparks' time.
        Burst(flash, Color{1, 0.95f, 0.7f, 0.9f}, 1, 0, 0.45f, 0.06f);
    });
}

std::vector<engine::Prefab> LevelProjectiles::UpgradeEffects() {
    return {UpgradeRing("UpgradeHealth", {0.35f, 1.0f, 0.45f, 1}), UpgradeRing("UpgradeGun", {1.0f, 0.62f, 0.15f, 1}),
            UpgradeRing("UpgradeArmour", {0.35f, 0.65f, 1.0f, 1})};
}

// Returns 17 prefabs: the muzzle flash, then a hit and an explosion for each of the 8 templates.
// They come from the same helpers as the effects inside the templates, so names and designs match.
std::vector<engine::Prefab> LevelProjectiles::ShotEffects() {
    std::vector<engine::Prefab> effects = {MuzzleFlash()};
    for (int i = 0; i < kTemplateCount; ++i) {
        effects.push_back(HitEffect(kShots[i]));
        effects.push_back(ExplosionEffect(kShots[i], i >= 5));
    }
    return effects;
}

BulletFactory& LevelProjectiles::BuildFactory(engine::Scene& scene) {
    auto& factory = scene.CreateGameObject("Projectiles").AddComponent<BulletFactory>();
    factory.bulletTemplates = Templates();
    // The size applies per template, so the scene starts with 8 * 16 = 128 projectiles.
    factory.initialPoolSize = kPoolSizePerTemplate;
    return factory;
}

}  // namespace game::scenes
