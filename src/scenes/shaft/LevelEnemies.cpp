/*
 * Builds the pooled enemies and bosses of the shaft level in code, from primitive meshes,
 * materials and particle systems. BuildPools hands the pooler one template per kind. Each template
 * makes its meshes and materials once, up front, and its build function then assembles an enemy: a
 * root with physics and behaviour components, and four alternative bodies below it. Death bursts
 * are separate prefabs, one per enemy colour. Body, colour and effect indices must keep the same
 * order wherever they appear, because the parts are linked by position and not by name.
 */
#include "scenes/shaft/LevelEnemies.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "enemies/EnemyAnimatorController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyFrontRadar.h"
#include "enemies/EnemyType.h"
#include "enemies/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/shaft/LevelAnimations.h"
#include "scenes/shaft/LevelLayers.h"
#include "scenes/shaft/LevelTables.h"

namespace game::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFactory;
using engine::MeshPart;

// The three enemy colours (EnemyType's colour index): crimson, violet, orange. Saturated so they
// stand out against every shaft's walls.
constexpr Color kEnemyColours[3] = {{0.88f, 0.20f, 0.24f, 1}, {0.60f, 0.32f, 0.95f, 1}, {1.0f, 0.56f, 0.12f, 1}};
constexpr Color kSkin{1, 1, 1, 1};              // tinted by the colour material
constexpr Color kEyes{0.08f, 0.05f, 0.07f, 1};  // stays dark under any tint
// The titan's eye strip. Being light, it takes on the enemy's tint, where kEyes stays near black.
constexpr Color kGlow{1.0f, 0.95f, 0.55f, 1};

// Scales first and moves second, so `p` is the part's final centre whatever its scale. A brute's
// leg box, 0.56 high and centred at y = 0.28, therefore runs from 0 to 0.56 and stands on the
// floor.
glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
}

// Four bodies, growing with the enemy's level: a squat crawler, a horned grunt, a broad brute
// and a tall titan. Faces +z; feet at y = 0; about 1.2 to 1.9 m tall.
std::shared_ptr<Mesh> BodyMesh(int body, bool boss) {
    // Body parts are listed as mesh, matrix and colour, and merged only at the end. The same
    // sphere, box or capsule can be added many times, since each entry carries its own placement.
    std::vector<MeshPart> parts;
    const auto add = [&parts](std::shared_ptr<Mesh> m, glm::vec3 p, Color c, glm::vec3 s = glm::vec3(1)) {
        parts.push_back({std::move(m), At(p, s), c});
    };
    auto sphere = MeshFactory::Sphere(0.5f, 10, 7);
    auto box = MeshFactory::Box();
    auto capsule = MeshFactory::Capsule(0.5f, 2.0f, 10);
    // Indices 0 to 2 have their own case and anything else becomes the titan. Callers pass 0 to 3.
    switch (body) {
        case 0:  // crawler
            add(sphere, {0, 0.45f, 0}, kSkin, {0.9f, 0.8f, 0.9f});
            add(sphere, {0, 0.98f, 0.05f}, kSkin, {0.6f, 0.55f, 0.6f});
            add(box, {-0.12f, 1.02f, 0.3f}, kEyes, {0.1f, 0.1f, 0.06f});
            add(box, {0.12f, 1.02f, 0.3f}, kEyes, {0.1f, 0.1f, 0.06f});
            add(box, {-0.42f, 0.5f, 0.15f}, kSkin, {0.14f, 0.14f, 0.5f});
            add(box, {0.42f, 0.5f, 0.15f}, kSkin, {0.14f, 0.14f, 0.5f});
            break;
        case 1:  // grunt
            add(capsule, {0, 0.7f, 0}, kSkin, {0.62f, 0.62f, 0.62f});
            add(sphere, {0, 1.45f, 0.02f}, kSkin, {0.52f, 0.5f, 0.52f});
            add(box, {0, 1.5f, 0.24f}, kEyes, {0.32f, 0.08f, 0.06f});
            add(MeshFactory::Cylinder(0.06f, 0.3f, 6), {-0.2f, 1.75f, 0}, kEyes);
            add(MeshFactory::Cylinder(0.06f, 0.3f, 6), {0.2f, 1.75f, 0}, kEyes);
            add(box, {-0.4f, 0.9f, 0.2f}, kSkin, {0.15f, 0.15f, 0.55f});
            add(box, {0.4f, 0.9f, 0.2f}, kSkin, {0.15f, 0.15f, 0.55f});
            break;
        case 2:  // brute
            add(box, {0, 0.95f, 0}, kSkin, {0.95f, 0.85f, 0.62f});
            add(box, {0, 1.55f, 0.05f}, kSkin, {0.5f, 0.42f, 0.45f});
            add(box, {0, 1.6f, 0.28f}, kEyes, {0.34f, 0.08f, 0.04f});
            add(sphere, {-0.6f, 1.2f, 0}, kSkin, {0.42f, 0.42f, 0.42f});
            add(sphere, {0.6f, 1.2f, 0}, kSkin, {0.42f, 0.42f, 0.42f});
            add(box, {-0.62f, 0.75f, 0.15f}, kSkin, {0.24f, 0.6f, 0.24f});
            add(box, {0.62f, 0.75f, 0.15f}, kSkin, {0.24f, 0.6f, 0.24f});
            add(box, {-0.25f, 0.28f, 0}, kEyes, {0.25f, 0.56f, 0.3f});
            add(box, {0.25f, 0.28f, 0}, kEyes, {0.25f, 0.56f, 0.3f});
            break;
        default:  // titan
            add(capsule, {0, 0.95f, 0}, kSkin, {0.8f, 0.95f, 0.7f});
            add(sphere, {0, 1.9f, 0.02f}, kSkin, {0.55f, 0.52f, 0.55f});
            add(box, {0, 1.92f, 0.25f}, kGlow, {0.4f, 0.09f, 0.06f});
            add(sphere, {-0.48f, 1.5f, 0}, kEyes, {0.4f, 0.32f, 0.4f});
            add(sphere, {0.48f, 1.5f, 0}, kEyes, {0.4f, 0.32f, 0.4f});
            add(box, {-0.55f, 1.0f, 0.2f}, kSkin, {0.2f, 0.2f, 0.8f});
            add(box, {0.55f, 1.0f, 0.2f}, kSkin, {0.2f, 0.2f, 0.8f});
            break;
    }
    if (boss) {  // a golden crown of spikes
        // Height of the spike centres, picked per body to sit on its head. A new body shape or a
        // changed head height needs a matching value here. These are unscaled heights: BuildBody
        // enlarges a boss by 1.6, so the crawler's 1.25 ends up at 2.0.
        const float top = body == 0 ? 1.25f : body == 1 ? 1.75f : body == 2 ? 1.82f : 2.2f;
        for (int i = 0; i < 5; ++i) {
            // Five spikes, 72 degrees apart, on a circle of radius 0.2. Spike 0 is straight ahead
            // at z = 0.2, and spike 1 lands at about x = 0.19, z = 0.06.
            const float a = glm::radians(72.0f * static_cast<float>(i));
            add(MeshFactory::Cylinder(0.05f, 0.32f, 5), {0.2f * std::sin(a), top, 0.2f * std::cos(a)},
                Color{1.0f, 0.82f, 0.2f, 1});
        }
        add(MeshFactory::Cylinder(0.26f, 0.08f, 10), {0, top - 0.12f, 0}, Color{1.0f, 0.82f, 0.2f, 1});
    }
    // One combined mesh lets a single renderer draw the whole body, so swapping one material
    // recolours all of it at once.
    return MeshFactory::Combine(parts);
}

// Sets up a steady stream of particles for a status effect. The cap of 48 leaves headroom: burning
// emits 36 a second for 0.6 s each, so about 22 are alive at a time. World space leaves emitted
// particles behind as the enemy walks on.
engine::ParticleSystem& Effect(GameObject& go, Color start, Color endTint, float speed, float size, float lifetime,
                               float rate, float gravity) {
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.startColor = start;
    p.endColorTint = endTint;
    p.startSpeed = speed;
    p.startSize = size;
    p.endSizeMultiplier = 0.2f;
    p.startLifetime = lifetime;
    p.rateOverTime = rate;
    p.gravityModifier = gravity;
    p.maxParticles = 48;
    p.shape = engine::ParticleSystem::Shape::Sphere;
    p.shapeRadius = 0.35f;
    p.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    return p;
}

// Assets shared by the enemies of one template. `bodies` is indexed by body shape; `colours` and
// `deaths` both follow the order of kEnemyColours, so one colour index fits both.
struct EnemyLook {
    std::array<std::shared_ptr<Mesh>, 4> bodies;
    std::vector<std::shared_ptr<Material>> colours;
    std::shared_ptr<Material> hit, dead, ice;
    std::array<engine::Prefab, 3> deaths;
};

// `boss` changes only the meshes, by adding the crown. Materials are made anew on each call, so
// two templates never share one.
std::shared_ptr<const EnemyLook> MakeLook(bool boss) {
    auto look = std::make_shared<EnemyLook>();
    for (int b = 0; b < 4; ++b) look->bodies[static_cast<std::size_t>(b)] = BodyMesh(b, boss);
    const char* names[3] = {"EnemyCrimson", "EnemyViolet", "EnemyOrange"};
    for (int c = 0; c < 3; ++c) {
        auto m = std::make_shared<Material>(names[c], kEnemyColours[c]);
        m->smoothness = 0.45f;
        look->colours.push_back(std::move(m));
    }
    look->hit = std::make_shared<Material>("EnemyHit", Color{1, 1, 1, 1});
    look->hit->emission = Color{0.85f, 0.85f, 0.85f, 1};  // a white flash whatever the colour
    look->dead = std::make_shared<Material>("EnemyDead", Color{0.35f, 0.35f, 0.38f, 1});
    look->ice = std::make_shared<Material>("Ice", Color{0.6f, 0.9f, 1.0f, 0.45f}, engine::Shading::Transparent);
    look->ice->smoothness = 0.9f;
    look->deaths = LevelEnemies::DeathEffects();
    return look;
}

// Adds one of the four alternative bodies, with its own animator, model, front sensor and effects.
// Child order matters: Effects has to stay last, with Burning before Freezing inside it.
void BuildBody(GameObject& enemy, int index, const EnemyLook& look, bool boss) {
    engine::Scene& scene = enemy.scene();
    GameObject& body = scene.CreateGameObject("Body" + std::to_string(index), &enemy.transform());
    body.SetLayer(LevelLayers::kEnemy);
    // Enlarges everything under the body, the radar offset included. The collider sits on the root
    // and misses this scale, so BuildEnemy applies the same 1.6 by hand; change both together.
    if (boss) body.transform().SetLocalScale(glm::vec3(1.6f));
    body.AddComponent<engine::Animator>(LevelAnimations::EnemyBody());
    body.AddComponent<EnemyAnimatorController>();

    GameObject& model = scene.CreateGameObject("Model", &body.transform());
    model.SetLayer(LevelLayers::kEnemy);
    auto& mesh = model.AddComponent<engine::SkinnedMeshRenderer>();
    mesh.mesh = look.bodies[static_cast<std::size_t>(index)];
    // Every body starts in the first colour, matching slot 0 of the controller's materials in
    // BuildEnemy.
    mesh.SetMaterial(look.colours[0]);
    mesh.blobShadow = true;

    GameObject& radar = scene.CreateGameObject("Radar", &body.transform());
    radar.SetLayer(LevelLayers::kEnemy);
    // Bodies face +z, so the sensor sits in front. With radius 0.5 it reaches from z = 0.35 to
    // 1.35 on an unscaled body.
    radar.transform().SetLocalPosition({0, 0.5f, 0.85f});
    auto& sensor = radar.AddComponent<EnemyFrontRadar>();
    sensor.radius = 0.5f;
    sensor.enemy = engine::LayerMask(LevelLayers::Mask(LevelLayers::kEnemy));

    // Last child: the effects the enemy switches on (0 burning, 1 freezing).
    GameObject& effects = scene.CreateGameObject("Effects", &body.transform());
    GameObject& burning = scene.CreateGameObject("Burning", &effects.transform());
    burning.transform().SetLocalPosition({0, 0.7f, 0});
    burning.transform().SetLocalEulerAngles({-90, 0, 0});  // particles rise
    Effect(burning, {1.0f, 0.62f, 0.15f, 1}, {1.0f, 0.2f, 0.05f, 0}, 1.6f, 0.32f, 0.6f, 36, -0.1f);
    burning.SetActive(false);
    GameObject& freezing = scene.CreateGameObject("Freezing", &effects.transform());
    GameObject& shell = scene.CreateGameObject("IceShell", &freezing.transform());
    shell.transform().SetLocalPosition({0, 0.8f, 0});
    shell.transform().SetLocalScale({1.1f, 1.7f, 1.1f});
    auto& iceMesh = shell.AddComponent<engine::MeshRenderer>();
    iceMesh.mesh = MeshFactory::Sphere(0.5f, 8, 6);
    iceMesh.SetMaterial(look.ice);
    freezing.transform().SetLocalEulerAngles({-90, 0, 0});
    Effect(freezing, {0.75f, 0.95f, 1.0f, 1}, {0.5f, 0.8f, 1.0f, 0}, 0.6f, 0.18f, 0.8f, 18, 0.05f);
    freezing.SetActive(false);

    // All bodies start switched off, so a new enemy shows nothing until one of them is activated.
    body.SetActive(false);
}

// Fills an empty root with what all four bodies share: physics, type and controller. The bodies
// follow in index order.
void BuildEnemy(GameObject& root, const EnemyLook& look, bool boss) {
    root.SetLayer(LevelLayers::kEnemy);
    auto& rb = root.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the enemy is moved by code and not by forces; the trigger
    // collider reports overlaps without pushing anything.
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
    auto& box = root.AddComponent<engine::BoxCollider>();
    // Must equal the boss scale in BuildBody. Centre and size grow together, which keeps the box
    // on the floor: a boss box is 2.56 high around y = 1.28, so its bottom stays at 0.
    const float s = boss ? 1.6f : 1.0f;
    box.SetCenter({0, 0.8f * s, 0});
    box.SetSize(glm::vec3(0.9f, 1.6f, 0.9f) * s);
    box.SetIsTrigger(true);
    auto& type = root.AddComponent<EnemyType>();
    type.enemyMats = look.colours;
    auto& enemy = root.AddComponent<EnemyController>();
    enemy.baseSpeed = LevelTables::kEnemyWallSpeed;
    enemy.speed = LevelTables::kEnemyWallSpeed;
    enemy.enemyCooldown = LevelTables::kEnemyCooldown;
    // The order is normal, hit flash, dead.
    enemy.enemymats = {look.colours[0], look.hit, look.dead};
    enemy.deadParticles = look.deaths;
    enemy.numberTemplate = Color{1.0f, 0.95f, 0.7f, 1};
    for (int b = 0; b < 4; ++b) BuildBody(root, b, look, boss);
}

// A one-shot splash: no looping and no steady rate, so the burst at time zero is all it emits. Its
// 26 particles fit under the cap of 32, and the last is gone after 0.7 s. The end tint has zero
// alpha, so they fade out while shrinking.
void BuildDeathEffect(GameObject& root, Color colour) {
    auto& burst = root.AddComponent<engine::ParticleSystem>();
    burst.loop = false;
    burst.duration = 0.6f;
    burst.rateOverTime = 0;
    burst.bursts.push_back({0.0f, 26, 1, 0.01f});
    burst.startSpeed = 4.5f;
    burst.startSize = 0.34f;
    burst.endSizeMultiplier = 0.1f;
    burst.startLifetime = 0.7f;
    burst.startColor = colour;
    burst.endColorTint = Color{1, 1, 1, 0};
    burst.gravityModifier = 0.8f;
    burst.shape = engine::ParticleSystem::Shape::Sphere;
    burst.shapeRadius = 0.3f;
    burst.maxParticles = 32;
    burst.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // A white puff inside the coloured splash.
    GameObject& puff = root.scene().CreateGameObject("Puff", &root.transform());
    // Unlike the splash, the puff grows as it fades, from 0.7 to 1.12. It lives 0.5 s and so
    // vanishes first.
    auto& smoke = puff.AddComponent<engine::ParticleSystem>();
    smoke.loop = false;
    smoke.duration = 0.4f;
    smoke.rateOverTime = 0;
    smoke.bursts.push_back({0.0f, 10, 1, 0.01f});
    smoke.startSpeed = 1.2f;
    smoke.startSize = 0.7f;
    smoke.endSizeMultiplier = 1.6f;
    smoke.startLifetime = 0.5f;
    smoke.startColor = Color{1, 1, 1, 0.8f};
    smoke.endColorTint = Color{1, 1, 1, 0};
    smoke.shape = engine::ParticleSystem::Shape::Sphere;
    smoke.shapeRadius = 0.2f;
    smoke.maxParticles = 12;
    smoke.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
}

}  // namespace

engine::Prefab LevelEnemies::EnemyTemplate(bool boss) {
    // Made once here and kept alive by the lambda's shared pointer. All enemies from this prefab
    // use the same meshes and materials, so editing a material in place would change every one of
    // them; swap materials instead.
    std::shared_ptr<const EnemyLook> look = MakeLook(boss);
    return engine::Prefab(boss ? "Boss" : "Enemy", [look, boss](GameObject& root) { BuildEnemy(root, *look, boss); });
}

std::array<engine::Prefab, 3> LevelEnemies::DeathEffects() {
    std::array<engine::Prefab, 3> effects;
    const char* names[3] = {"DeathCrimson", "DeathViolet", "DeathOrange"};
    for (int c = 0; c < 3; ++c) {
        const Color colour = kEnemyColours[c];
        // The colour is captured by value because the loop variable is gone by the time the prefab
        // is built.
        effects[static_cast<std::size_t>(c)] =
            engine::Prefab(names[c], [colour](GameObject& root) { BuildDeathEffect(root, colour); });
    }
    return effects;
}

int LevelEnemies::EnemyPoolSize() {
    // Every enemy of a wave can be alive at once (a wave closes only when all are dead), and a
    // placed enemy the pool cannot supply would leave its wave open forever: two spare.
    return LevelTables::LargestWave() + 2;
}

// Creates the pooler and registers both kinds, each with its own template. The sizes come from the
// caller; EnemyPoolSize is not applied here. The pools are filled in after the component is added,
// so use the pooler only once this returns.
ObjectPooler& LevelEnemies::BuildPools(engine::Scene& scene, engine::Transform& parent, int enemyPoolSize,
                                       int bossPoolSize) {
    auto& pooler = scene.CreateGameObject("ObjectPooler").AddComponent<ObjectPooler>();
    pooler.parentTransform = engine::Ref<engine::Transform>(&parent);
    pooler.pools.push_back({ObjectPooler::ObjectType::Enemy, EnemyTemplate(false), enemyPoolSize});
    pooler.pools.push_back({ObjectPooler::ObjectType::Boss, EnemyTemplate(true), bossPoolSize});
    return pooler;
}

}  // namespace game::scenes
