/*
 * Assembles the player character of a level scene: body, ragdoll, gun, aiming rig, light, effects,
 * skill blades and the components that drive them. BuildLevelCharacter works from top to bottom,
 * because later parts hold references to earlier ones, and the world and HUD passed in must
 * already be built. BuildLevelGun can also be called by itself to put a gun on another pivot. The
 * spot light, the blades, the guns above or below the starting level and the health bar are
 * created here but left switched off, to be shown later.
 */
#include "scenes/shaft/LevelCharacter.h"

#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "character/CameraShake.h"
#include "character/CharacterBehavior.h"
#include "character/CharacterCombat.h"
#include "character/CharacterMove.h"
#include "character/CharacterTrigger.h"
#include "character/GunController.h"
#include "character/ShurikenController.h"
#include "enemies/RagdollController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/AimIK.h"
#include "platform/services/AimingSystem.h"
#include "platform/services/LookAtIK.h"
#include "platform/services/VirtualCamera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/shaft/LevelAnimations.h"
#include "scenes/shaft/hud/LevelHud.h"
#include "scenes/shaft/LevelLayers.h"
#include "scenes/shaft/LevelLook.h"
#include "scenes/shaft/LevelProjectiles.h"
#include "scenes/shaft/LevelTables.h"
#include "scenes/shaft/LevelWorld.h"
#include "scenes/shaft/TargetMarker.h"
#include "scenes/shaft/WorldAnchor.h"
#include "scenes/kit/ScaledText.h"
#include "scenes/kit/UiKit.h"

namespace game::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFactory;
using engine::MeshPart;
using engine::Transform;

// The scale applies first and the move second, so p itself is not scaled.
glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
}

// Deduces T from the pointer, which saves spelling out the type in the many assignments below.
template <class T>
engine::Ref<T> RefTo(T* value) {
    return engine::Ref<T>(value);
}

GameObject& Child(GameObject& parent, const char* name, glm::vec3 localPosition) {
    GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(localPosition);
    return go;
}

// The renderer type defaults to a plain mesh; RagdollPart asks for a skinned one. The renderer is
// returned so that callers can set its shadow flags.
template <class Renderer = engine::MeshRenderer>
Renderer& Draw(GameObject& go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto& r = go.AddComponent<Renderer>();
    r.mesh = std::move(mesh);
    r.SetMaterial(std::move(material));
    return r;
}

struct CharacterMaterials {
    std::shared_ptr<Material> suit, skin, helmet, dark, hit, dead, blade, glow;
};

// One set is made per character and shared by its parts, so editing a material changes the look of
// each part that uses it.
CharacterMaterials MakeMaterials(const LevelLook& look) {
    CharacterMaterials m;
    m.suit = std::make_shared<Material>("Suit", Color{0.20f, 0.50f, 1.0f, 1});
    m.suit->smoothness = 0.4f;
    m.skin = std::make_shared<Material>("Skin", Color{1.0f, 0.80f, 0.64f, 1});
    m.helmet = std::make_shared<Material>("Helmet", look.accent);
    m.helmet->smoothness = 0.7f;
    m.dark = std::make_shared<Material>("Boots", Color{0.14f, 0.15f, 0.2f, 1});
    m.hit = std::make_shared<Material>("CharacterHit", Color{1, 0.55f, 0.55f, 1});
    m.hit->emission = Color{0.8f, 0.25f, 0.25f, 1};  // a red flash: the player is hurt
    m.dead = std::make_shared<Material>("CharacterDead", Color{0.32f, 0.33f, 0.36f, 1});
    m.blade = std::make_shared<Material>("Blade", Color{0.85f, 0.95f, 1.0f, 1});
    m.blade->emission = Color{0.25f, 0.35f, 0.45f, 1};
    m.blade->smoothness = 0.95f;
    m.glow = std::make_shared<Material>("SpotGlow", Color{1, 1, 1, 1}, engine::Shading::Unlit);
    return m;
}

// One part of the ragdoll: a mesh, a kinematic body without gravity and a switched-off
// collider of the kind its index calls for (0, 1 boxes; 2 to 9 capsules; 10 and up spheres).
GameObject& RagdollPart(GameObject& model, const char* name, int index, glm::vec3 at, glm::vec3 size,
                        std::shared_ptr<Material> material, bool skinned = false) {
    GameObject& part = Child(model, name, at);
    part.SetLayer(LevelLayers::kCharacter);
    std::shared_ptr<Mesh> mesh;
    // What size means depends on the kind: a box takes all three numbers, a capsule its radius
    // from x and its height from y, a sphere its radius from x. Mesh and collider get the same
    // numbers, so the two shapes match.
    if (index <= 1) {
        mesh = MeshFactory::Box(size);
        auto& c = part.AddComponent<engine::BoxCollider>();
        c.SetSize(size);
        c.SetEnabled(false);
    } else if (index <= 9) {
        mesh = MeshFactory::Capsule(size.x, size.y, 10);
        auto& c = part.AddComponent<engine::CapsuleCollider>();
        c.SetRadius(size.x);
        c.SetHeight(size.y);
        c.SetEnabled(false);
    } else {
        mesh = MeshFactory::Sphere(size.x, 14, 10);
        auto& c = part.AddComponent<engine::SphereCollider>();
        c.SetRadius(size.x);
        c.SetEnabled(false);
    }
    auto& rb = part.AddComponent<engine::Rigidbody>();
    // Pelvis and chest weigh four times as much as a limb or the head.
    rb.SetMass(index <= 1 ? 8.0f : 2.0f);
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
    if (skinned) {
        // Only the chest is made skinned, so the character gets one blob shadow rather than one
        // for each of its eleven parts.
        Draw<engine::SkinnedMeshRenderer>(part, mesh, material).blobShadow = true;
    } else {
        Draw(part, mesh, material);
    }
    return part;
}

// The six guns by level: each a different silhouette and colour so an upgrade reads at once.
struct GunDesign {
    const char* name;
    Color colour;
    glm::vec3 body;  // receiver size, metres
    float barrel;    // barrel length
    int muzzles;     // 1, or 2 side by side
};

// Indexed by gun level, 0 to 5. BuildLevelGun loops over six levels, so the array and that loop
// must agree in length.
constexpr GunDesign kGuns[6] = {
    {"Pistol", {0.70f, 0.72f, 0.78f, 1}, {0.10f, 0.14f, 0.26f}, 0.16f, 1},
    {"Smg", {0.30f, 0.75f, 0.45f, 1}, {0.12f, 0.15f, 0.36f}, 0.22f, 1},
    {"Rifle", {0.35f, 0.55f, 0.95f, 1}, {0.12f, 0.15f, 0.46f}, 0.34f, 1},
    {"Shotgun", {0.85f, 0.45f, 0.25f, 1}, {0.16f, 0.16f, 0.44f}, 0.30f, 2},
    {"Minigun", {0.75f, 0.35f, 0.90f, 1}, {0.20f, 0.20f, 0.42f}, 0.38f, 2},
    {"Blaster", {1.0f, 0.80f, 0.20f, 1}, {0.20f, 0.22f, 0.50f}, 0.40f, 1},
};

// Builds one gun as a model whose barrel child holds the whole combined mesh, so receiver and grip
// recoil too. The level indexes kGuns unchecked and must be 0 to 5.
GameObject& BuildGunModel(GameObject& gun, int level, const std::shared_ptr<Material>& metal) {
    const GunDesign& design = kGuns[level];
    GameObject& model = Child(gun, design.name, {0, 0, 0});
    // First child: the barrel, kicked back by "fire", carrying the muzzles.
    GameObject& barrel = Child(model, "Barrel", {0, 0, 0});
    // The receiver is moved forward by half its length, so its back end sits at the pivot and the
    // gun extends along +z.
    std::vector<MeshPart> parts = {
        {MeshFactory::Box(design.body), At({0, 0, design.body.z * 0.5f}), design.colour},
        {MeshFactory::Box({design.body.x * 0.7f, design.body.y * 1.4f, 0.08f}), At({0, -design.body.y * 0.7f, 0.06f}),
         Color{0.15f, 0.15f, 0.18f, 1}},  // grip
    };
    // Twin barrels sit 28% of the body width off the centre line: for the Shotgun 0.16 * 0.28,
    // about 4.5 cm to each side.
    const float spread = design.muzzles > 1 ? design.body.x * 0.28f : 0;
    for (int i = 0; i < design.muzzles; ++i) {
        const float x = design.muzzles > 1 ? (i == 0 ? -spread : spread) : 0;
        // The cylinder stands along y, so it is first laid along z and then moved until its back
        // end touches the front of the receiver.
        parts.push_back(
            {MeshFactory::Cylinder(0.035f, design.barrel, 8),
             glm::rotate(At({x, 0.02f, design.body.z + design.barrel * 0.5f}), glm::radians(90.0f), {1, 0, 0}),
             Color{0.2f, 0.2f, 0.24f, 1}});
        // The muzzle lies 4 cm past the barrel's end; for the Pistol that is 0.26 + 0.16 + 0.04 =
        // 0.46 m from the pivot.
        GameObject& muzzle = Child(barrel, "Muzzle", {x, 0.02f, design.body.z + design.barrel + 0.04f});
        muzzle.SetTag("FirePose");
    }
    Draw(barrel, MeshFactory::Combine(parts), metal).castShadows = false;
    // The animator belongs on the model, since the Fire clip looks below it for a child named
    // Barrel.
    model.AddComponent<engine::Animator>(LevelAnimations::Gun());
    model.SetActive(level == LevelTables::kStartingGunLevel);
    return model;
}

// One blade set: `count` blades round a 1.5 m circle, spinning as one.
void BuildBladeSet(GameObject& blades, int level, const CharacterMaterials& m, const engine::Prefab& hit) {
    GameObject& set = Child(blades, ("Level" + std::to_string(level)).c_str(), {0, 0, 0});
    set.AddComponent<engine::Animator>(LevelAnimations::BladeSpin());
    // Level 1 has two blades, level 5 has six.
    const int count = level + 1;
    // Two crossed bars and a hub joined into one mesh, which all blades of the set share.
    auto blade = MeshFactory::Combine({
        {MeshFactory::Box({0.08f, 0.05f, 0.55f}), At({0, 0, 0}), std::nullopt},
        {MeshFactory::Box({0.55f, 0.05f, 0.08f}), At({0, 0, 0}), std::nullopt},
        {MeshFactory::Cylinder(0.1f, 0.07f, 8), At({0, 0, 0}), std::nullopt},
    });
    for (int i = 0; i < count; ++i) {
        // Spaces the blades evenly, starting straight ahead: with three of them the angles are 0,
        // 120 and 240 degrees, and the first stands at z = 1.5.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
        GameObject& b = Child(set, "Blade", {1.5f * std::sin(a), 0, 1.5f * std::cos(a)});
        b.transform().SetLocalEulerAngles({0, 45, 0});
        Draw(b, blade, m.blade).castShadows = false;
        auto& sphere = b.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.35f);
        // A trigger reports the overlap without pushing the other body away.
        sphere.SetIsTrigger(true);
        b.AddComponent<ShurikenController>().hitParticle = hit;
    }
    // Each set starts off, and so does the parent object, so both must be switched on before a
    // blade appears.
    set.SetActive(false);
}

engine::Prefab Sparkle(const char* name, Color colour, int count) {
    // The lambda may run after this call has returned, so it captures colour and count by value.
    return engine::Prefab(name, [colour, count](GameObject& root) {
        auto& p = root.AddComponent<engine::ParticleSystem>();
        p.loop = false;
        p.duration = 0.3f;
        // No steady stream: the whole effect is one burst of count particles at time 0, and the
        // particle cap is just as large.
        p.rateOverTime = 0;
        p.bursts.push_back({0.0f, count, 1, 0.01f});
        p.startColor = colour;
        p.endColorTint = Color{1, 1, 1, 0};
        p.startSpeed = 2.2f;
        p.startSize = 0.16f;
        p.endSizeMultiplier = 0.2f;
        p.startLifetime = 0.4f;
        p.shape = engine::ParticleSystem::Shape::Sphere;
        p.shapeRadius = 0.15f;
        p.maxParticles = count;
        // World space leaves the sparks where they burst even if the object moves on.
        p.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    });
}

engine::Slider& HealthBar(engine::Scene& scene, LevelWorld& world, Transform& character) {
    GameObject& root = PinnedLabel(scene, world, "HealthBar", character, {0, 2.35f, 0}, {170, 26});
    engine::Image& back = root.AddComponent<engine::Image>(engine::SpriteRef("rounded_rect"));
    back.color = Color{0.05f, 0.05f, 0.08f, 0.85f};
    back.type = engine::Image::Type::Sliced;
    back.raycastTarget = false;
    GameObject& area = UiKit::Element(root.transform(), "FillArea");
    // A rim of 4 units on each side leaves 162 x 18 of the 170 x 26 bar for the fill.
    UiKit::Fill(area, 4, 4, 4, 4);
    GameObject& fill = UiKit::Element(area.transform(), "Fill");
    engine::Image& fillImage = fill.AddComponent<engine::Image>(engine::SpriteRef("rounded_rect"));
    fillImage.color = Color{0.35f, 0.95f, 0.40f, 1};
    fillImage.type = engine::Image::Type::Sliced;
    fillImage.raycastTarget = false;
    auto& slider = root.AddComponent<engine::Slider>();
    // A display, not a control: a touch must not drag the health.
    slider.interactable = false;
    slider.SetFillRect(fill.GetComponent<engine::RectTransform>());
    fill.GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});  // the anchors alone size it
    // Starts full, without raising a change event.
    slider.SetValueWithoutNotify(1);
    root.SetActive(false);  // shown by the first hit
    return slider;
}

// A level-up often comes with the ride's last kills, while the floor-cleared banner is up: the
// caption then keeps under the banner instead of showing through it.
engine::Animator& LevelUpCaption(engine::Scene& scene, LevelWorld& world, Transform& character, const LevelLook& look,
                                 const LevelHud& hud) {
    GameObject& root = PinnedLabel(scene, world, "LevelUpCaption", character, {0, 2.9f, 0}, {420, 90});
    // The object from PinnedLabel must carry a WorldAnchor, as the result is used without a check.
    root.GetComponent<WorldAnchor>()->keepBelow = RefTo(hud.floorCleared);
    engine::Text& text = UiKit::Label(root.transform(), "Text", "LEVEL UP!", 64, look.accent);
    UiKit::Fill(text.gameObject());
    // Scale 0 keeps the caption hidden before the animator has written its first frame.
    root.transform().SetLocalScale(glm::vec3(0));
    auto& scaled = root.AddComponent<ScaledText>();
    scaled.text = RefTo(&text);
    // The clip scales the object its animator sits on, so it goes on the root and takes the text
    // along.
    return root.AddComponent<engine::Animator>(LevelAnimations::LevelUpCaption());
}

}  // namespace

// Builds six gun models under one Gun object and adds a GunController set to the starting level.
// The animators are collected in level order, so gunAnimators[level] belongs to that level's
// model.
GunController& BuildLevelGun(GameObject& pivot, GameObject& enemies) {
    // White, because the colours come from the mesh parts; that lets one material serve all six
    // guns.
    auto metal = std::make_shared<Material>("GunMetal", Color::white());
    metal->smoothness = 0.8f;
    GameObject& gunObject = Child(pivot, "Gun", {0, 0, 0});
    std::vector<engine::Animator*> gunAnimators;
    for (int level = 0; level < 6; ++level)
        gunAnimators.push_back(BuildGunModel(gunObject, level, metal).GetComponent<engine::Animator>());
    auto& gun = gunObject.AddComponent<GunController>();
    gun.fireParticle = LevelProjectiles::MuzzleFlash();
    gun.enemyP = RefTo(&enemies);
    // Has to be the animator of the model that BuildGunModel left active, hence the same constant.
    gun.gunAnim = RefTo(gunAnimators[LevelTables::kStartingGunLevel]);
    gun.gunCoolDown = LevelTables::kBaseGunCoolDown;
    gun.baseGunCoolDown = LevelTables::kBaseGunCoolDown;
    gun.skills = LevelTables::GunSkills();
    gun.bulletLevel = LevelTables::kStartingGunLevel;
    return gun;
}

// Creates the whole hierarchy and returns its root, hub and upgrade effects. The world must have
// its ride camera, which is dereferenced at the end; built.gun decides whether a gun is made.
LevelCharacter BuildLevelCharacter(engine::Scene& scene, LevelWorld& world, const LevelLook& look, GameObject& enemies,
                                   const LevelHud& hud, LevelCharacterParts built) {
    const CharacterMaterials m = MakeMaterials(look);
    LevelCharacter made;
    made.upgradeParticles = LevelProjectiles::UpgradeEffects();

    GameObject& root = scene.CreateGameObject("Character");
    root.SetLayer(LevelLayers::kCharacter);
    // Must come before the spot light is aimed, as that works from this position.
    root.transform().SetPosition(ShaftLayout::kCharacterStart);
    made.root = &root;

    // Child 0: the body that movement and aiming turn.
    GameObject& body = Child(root, "Body", {0, 0, 0});
    auto& bodyAnimator = body.AddComponent<engine::Animator>(LevelAnimations::CharacterBody());
    GameObject& model = Child(body, "Model", {0, 0, 0});

    // Ragdoll parts, in the switch's order.
    std::vector<engine::Ref<GameObject>> parts;
    // The index is the number of parts so far, read before the new one is added, so the order of
    // the calls below picks each collider: 0 and 1 are the trunk, 2 to 9 the limbs, 10 the head.
    // Moving or inserting a call changes shapes and masses as well.
    const auto part = [&](const char* name, glm::vec3 at, glm::vec3 size, const std::shared_ptr<Material>& mat,
                          bool skinned = false) {
        parts.emplace_back(&RagdollPart(model, name, static_cast<int>(parts.size()), at, size, mat, skinned));
        return parts.back().get();
    };
    part("Pelvis", {0, 0.92f, 0}, {0.40f, 0.24f, 0.26f}, m.dark);
    GameObject* chest = part("Chest", {0, 1.28f, 0}, {0.50f, 0.50f, 0.30f}, m.suit, true);
    // Zeros in the limb and head sizes are numbers that their shape does not read.
    part("UpperArmL", {-0.34f, 1.30f, 0}, {0.08f, 0.36f, 0}, m.suit);
    part("ForearmL", {-0.36f, 0.98f, 0.04f}, {0.07f, 0.32f, 0}, m.skin);
    part("UpperArmR", {0.34f, 1.30f, 0.06f}, {0.08f, 0.36f, 0}, m.suit);
    part("ForearmR", {0.32f, 1.12f, 0.22f}, {0.07f, 0.32f, 0}, m.skin);
    part("ThighL", {-0.12f, 0.62f, 0}, {0.10f, 0.44f, 0}, m.suit);
    part("ShinL", {-0.12f, 0.24f, 0}, {0.09f, 0.42f, 0}, m.dark);
    part("ThighR", {0.12f, 0.62f, 0}, {0.10f, 0.44f, 0}, m.suit);
    part("ShinR", {0.12f, 0.24f, 0}, {0.09f, 0.42f, 0}, m.dark);
    GameObject* head = part("Head", {0, 1.72f, 0}, {0.19f, 0, 0}, m.skin);
    // Index 5 is ForearmR, which holds only while the order above stays as it is.
    parts[5]->transform().SetLocalEulerAngles({-70, 0, 0});  // the gun arm points forward
    // Helmet and visor ride on the head.
    GameObject& helmet = Child(*head, "Helmet", {0, 0.06f, -0.02f});
    // Helmet and visor are looks only: without a body or collider of their own they follow the
    // head in a fall.
    Draw(helmet, MeshFactory::Sphere(0.21f, 14, 8), m.helmet);
    GameObject& visor = Child(*head, "Visor", {0, 0.0f, 0.16f});
    Draw(visor, MeshFactory::Box({0.26f, 0.08f, 0.08f}), m.dark);
    auto& ragdoll = body.AddComponent<RagdollController>();
    ragdoll.ragdollgo = parts;

    // The gun on its pivot in the right hand; the aiming rig turns the pivot.
    GameObject& gunPivot = Child(model, "GunPivot", {0.30f, 1.08f, 0.40f});
    // Without a gun the rig aims the bare pivot, so aimIk below still gets a transform to turn.
    Transform& aimed = built.gun ? BuildLevelGun(gunPivot, enemies).transform() : gunPivot.transform();

    // Aim pivot (turned towards the target by target acquisition) with the rig's target ahead.
    GameObject& aimPivot = Child(root, "Aim", {0, 1.1f, 0});
    // As a child 6 m ahead it swings round when the pivot turns; the gun, the head and the aiming
    // system are all given this one point.
    GameObject& aimTarget = Child(aimPivot, "AimTarget", {0, 0, 6});
    auto& aimIk = root.AddComponent<engine::AimIK>();
    aimIk.target = RefTo(&aimTarget.transform());
    aimIk.aimTransform = RefTo(&aimed);
    // The gun pivot is the only bone, so the 45 degree limit below bounds the gun's whole turn.
    aimIk.bones = {{RefTo(&gunPivot.transform()), 1.0f}};
    aimIk.maxAnglePerBone = 45;
    auto& lookIk = root.AddComponent<engine::LookAtIK>();
    lookIk.target = RefTo(&aimTarget.transform());
    lookIk.bones = {{RefTo(&head->transform()), 1.0f}};
    auto& aimSystem = root.AddComponent<engine::AimingSystem>();
    aimSystem.animator = RefTo(&bodyAnimator);
    aimSystem.target = RefTo(&aimTarget.transform());
    aimSystem.reference = RefTo(&body.transform());

    // The fighting spot light: from above and behind, on the character during rides.
    GameObject& spot = Child(root, "SpotLight", {0, 6.5f, -2.2f});
    // LookAt takes a world point, so it is built from the root's position; afterwards the light
    // moves along with its parent.
    spot.transform().LookAt(root.transform().position() + glm::vec3(0, 0.6f, 0.5f));
    auto& spotLight = spot.AddComponent<engine::Light>();
    spotLight.type = engine::Light::Type::Spot;
    spotLight.color = look.lampColor;
    spotLight.intensity = 1.6f;
    spotLight.range = 14;
    spotLight.spotAngle = 40;
    spot.SetActive(false);

    // Level-up burst at the feet.
    GameObject& burst = Child(root, "LevelUpBurst", {0, 0.2f, 0});
    // Turns the cone's +z axis upwards.
    burst.transform().SetLocalEulerAngles({-90, 0, 0});
    auto& burstFx = burst.AddComponent<engine::ParticleSystem>();
    // Must not go off when the scene starts; the hub holds the reference for a level-up.
    burstFx.playOnAwake = false;
    burstFx.loop = false;
    burstFx.duration = 0.6f;
    // 40 a second for 0.6 s gives 24 particles, and the burst of 40 makes 64, within the cap of
    // 80.
    burstFx.rateOverTime = 40;
    burstFx.bursts.push_back({0.0f, 40, 1, 0.01f});
    burstFx.startColor = look.accent;
    burstFx.endColorTint = Color{1, 1, 0.6f, 0};
    burstFx.startSpeed = 4.0f;
    burstFx.startSize = 0.25f;
    burstFx.endSizeMultiplier = 0.2f;
    burstFx.startLifetime = 0.9f;
    burstFx.shape = engine::ParticleSystem::Shape::Cone;
    burstFx.shapeAngle = 20;
    burstFx.shapeRadius = 0.6f;
    burstFx.maxParticles = 80;
    burstFx.simulationSpace = engine::ParticleSystem::SimulationSpace::World;

    // World skill 0: the blades, one spinning set per level.
    GameObject& blades = Child(root, "Blades", {0, 0.8f, 0});
    const engine::Prefab bladeHit = Sparkle("BladeHit", {0.85f, 0.95f, 1.0f, 1}, 8);
    // Level1 to Level5 get 2 to 6 blades, 20 in all, and are built up front so none has to be made
    // in play.
    for (int level = 1; level <= 5; ++level) BuildBladeSet(blades, level, m, bladeHit);
    blades.SetActive(false);

    // Components on the root: health, movement, senses, hub (the hub's Awake takes the others).
    auto& combat = root.AddComponent<CharacterCombat>();
    // Current equals maximum, matching the health bar's starting value of 1.
    combat.characterHealth = LevelTables::kStartingHealth;
    combat.characterMaxHealth = LevelTables::kStartingHealth;
    combat.armour = LevelTables::kStartingArmour;
    // The order counts: normal, hurt, dead.
    combat.characterMaterials = {m.suit, m.hit, m.dead};
    // Found because Chest was created as skinned; with a plain MeshRenderer this reference would
    // be empty.
    combat.playerMesh = RefTo(chest->GetComponent<engine::SkinnedMeshRenderer>());
    combat.healthBar = RefTo(&HealthBar(scene, world, root.transform()));
    combat.numberTemplate = Color{1.0f, 0.35f, 0.35f, 1};

    auto& move = root.AddComponent<CharacterMove>();
    move.joystick = RefTo(hud.joystick);
    move.anims = {RefTo(&bodyAnimator)};
    move.StopLayer = engine::LayerMask(LevelLayers::Mask(LevelLayers::kStop));
    move.wallLayer = engine::LayerMask(LevelLayers::Mask(LevelLayers::kWall));
    move.aim = RefTo(&aimIk);
    move.lookIk = RefTo(&lookIk);
    move.aimSystem = RefTo(&aimSystem);
    move.spotLight = RefTo(&spot);
    move.targetIK = RefTo(&aimTarget);
    move.Cameras = {RefTo(world.floorCamera), RefTo(world.rideCamera)};

    auto& senses = root.AddComponent<CharacterTrigger>();
    senses.enemyLayer = engine::LayerMask(LevelLayers::Mask(LevelLayers::kEnemy));
    senses.fillLayer = engine::LayerMask(LevelLayers::Mask(LevelLayers::kZone));
    senses.collectableLayer = engine::LayerMask(LevelLayers::Mask(LevelLayers::kCollectable));
    senses.range = LevelTables::kTargetRange;
    senses.radius = ShaftLayout::kZoneSearchRadius;
    senses.aim = RefTo(&aimPivot);
    senses.xpParticle = Sparkle("GemSparkle", {0.45f, 1.0f, 0.55f, 1}, 10);
    TargetMarker::Build(scene, senses);

    // Added last, so that combat, movement and senses are already on the root when its Awake looks
    // for them.
    auto& hub = root.AddComponent<CharacterBehavior>();
    hub.characterLevelUpText = RefTo(&LevelUpCaption(scene, world, root.transform(), look, hud));
    hub.characterLevelUpParticle = RefTo(&burstFx);
    // The position in this list is the skill's number, so the blades must stay first.
    hub.skillOnWorld = {RefTo(&blades)};
    made.hub = &hub;

    // The ride camera follows the character a little so a walk to the edge stays in view; the
    // camera shake drives the ride rig's noise.
    auto& shake = world.rideCamera->AddComponent<CameraShake>();
    // The shake needs the camera component of the very rig it sits on; the floor camera is given
    // none here.
    shake.virtualCamera = RefTo(world.rideCamera->GetComponent<engine::VirtualCamera>());
    return made;
}

}  // namespace game::scenes
