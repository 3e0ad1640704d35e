/*
 * Builds a playable diorama entirely in code: an elevator shaft with props, lights, enemies and a
 * hero, under a touch interface. ShowcaseScene::Build calls the builders in order, and some return
 * an object that a later step needs: the spot light goes to the slider, the hit numbers to the
 * fire button, the stick to the hero's walker. Small behaviours then move things frame by frame.
 * Materials are shared pointers, so a change to one shows on each object using it. Behaviours and
 * listeners that reach into another component hold it through a Ref and check it before use.
 */
#include "scenes/showcase/ShowcaseScene.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "helpers/NumberExtensions.h"
#include "platform/app/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/services/DamageNumbers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/kit/MasterVolume.h"
#include "scenes/kit/SoundBoard.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Scene;
using engine::Transform;

namespace {

// ---- Tables -----------------------------------------------------------------------------

// The shaft: the elevator floor spans x -kHalfWidth..kHalfWidth and z kNearZ..kFarZ (metres).
constexpr float kHalfWidth = 3.2f;
// The floor is 7.2 metres deep with its middle at z = 0.6, not at the origin; BuildShaft derives
// its positions from these limits and StickWalker its bounds.
constexpr float kNearZ = -3.0f;
constexpr float kFarZ = 4.2f;
// The walls are centred at half this height minus 2, so they run from y = -2, below the floor, up
// to y = 24.
constexpr float kWallHeight = 26.0f;

// Used for both the fog and the camera's clear colour, so geometry lost in the fog blends into the
// background. Change them together.
const Color kFog{0.07f, 0.10f, 0.17f, 1};
const Color kHazardYellow{1.0f, 0.76f, 0.08f, 1};
const Color kHazardDark{0.10f, 0.10f, 0.12f, 1};
const Color kPanelDark{0.06f, 0.08f, 0.14f, 0.82f};
const Color kAccent{1.0f, 0.62f, 0.10f, 1};

// One row of the prop table. The mesh and material numbers index two local arrays in BuildProps
// directly, so both must stay within 0 to 2 and follow the order of those arrays.
struct PropSpec {
    const char* name;
    int mesh;      // index into the prop meshes: 0 crate, 1 barrel, 2 small crate
    int material;  // 0 wood, 1 red barrel, 2 blue barrel
    glm::vec3 position;
    float yawDegrees;
};

constexpr PropSpec kProps[] = {
    {"Crate", 0, 0, {-2.3f, 0.5f, 3.2f}, 12},   {"Crate", 0, 0, {-1.2f, 0.5f, 3.5f}, -8},
    {"Crate", 2, 0, {-1.8f, 1.35f, 3.3f}, 30},  {"Barrel", 1, 1, {2.4f, 0.6f, 3.3f}, 0},
    {"Barrel", 1, 2, {1.5f, 0.6f, 3.6f}, 0},    {"Barrel", 1, 1, {2.5f, 0.6f, -2.2f}, 0},
    {"Crate", 2, 0, {-2.5f, 0.35f, -2.1f}, 40},
};

struct CoinSpec {
    glm::vec3 position;
    float phase;  // seconds, so the coins do not spin in step
};

// The coins stand on edge with radius 0.22 and bob by 0.08, so at y = 0.45 their lowest point
// stays 0.15 above the floor.
constexpr CoinSpec kFloorCoins[] = {
    {{-1.6f, 0.45f, 0.4f}, 0.0f},
    {{-0.9f, 0.45f, 1.3f}, 0.3f},
    {{1.0f, 0.45f, 1.6f}, 0.6f},
    {{1.7f, 0.45f, 0.5f}, 0.9f},
};

struct MissionRow {
    const char* icon;
    const char* title;
    const char* reward;
};

// The number of rows sets the length of the scrolling list, so a row can be added here without
// touching BuildMissionList. The icon is a sprite name.
constexpr MissionRow kMissions[] = {
    {"star", "Clear 5 waves", "+250"},
    {"fire", "Burn 20 enemies", "+400"},
    {"ice", "Freeze a boss", "+600"},
    {"blades", "Spin the blades", "+150"},
    {"grenade", "Blast 3 at once", "+300"},
    {"heart", "Finish unhurt", "+500"},
    {"double_shot", "Double shot lvl 3", "+350"},
    {"gem", "Collect 100 gems", "+800"},
};

// ---- Small behaviours of the diorama -----------------------------------------------------

// Circles a point with a little bob, for the glowing orb that leaves the trail.
class Orbit : public engine::Behaviour {
public:
    // The centre is a fixed point in the world, copied here; the orbit does not follow an object
    // that moves away from it.
    Orbit(glm::vec3 centre, float radius, float degreesPerSecond)
        : centre_(centre), radius_(radius), speed_(degreesPerSecond) {}
    void Update() override {
        angle_ += speed_ * engine::Mathf::Deg2Rad * engine::Time::deltaTime();
        // Twice the angle gives two bobs per lap. At the 150 degrees per second used below, a lap
        // takes 2.4 seconds.
        const float bob = 0.25f * std::sin(angle_ * 2.0f);  // metres
        // The position is worked out afresh from the centre, so no error builds up, and whatever
        // position the object was created with is replaced at the first update.
        transform().SetPosition(centre_ + glm::vec3(std::cos(angle_) * radius_, bob, std::sin(angle_) * radius_));
    }

private:
    glm::vec3 centre_;
    float radius_;
    float speed_;
    float angle_ = 0.8f;  // radians; starts where the trail shows well
};

// Turns about the world's y axis (coins on the floor, the fan).
class Spin : public engine::Behaviour {
public:
    // The phase shifts the bob alone; the turning speed and the starting angle do not depend on
    // it.
    Spin(float degreesPerSecond, float phaseSeconds) : speed_(degreesPerSecond), phase_(phaseSeconds) {}
    // Remembers the resting height, so the object must be at its final height before Start runs.
    // Later changes to y are overwritten by Update.
    void Start() override { baseY_ = transform().position().y; }
    void Update() override {
        // The coins are tipped 90 degrees onto their edge. Turned about their own axis they would
        // look still; about the world's vertical they flip from face to edge.
        transform().Rotate({0, speed_ * engine::Time::deltaTime(), 0}, true);
        // A phase of 0.3 seconds puts a coin 0.9 radians ahead in the bob, whose full period is
        // about 2.1 seconds.
        const float t = engine::Time::time() + phase_;
        glm::vec3 p = transform().position();
        // Height is set from the stored base, not added to the current y, so the bob cannot drift.
        p.y = baseY_ + 0.08f * std::sin(t * 3.0f);  // metres
        transform().SetPosition(p);
    }

private:
    float speed_;
    float phase_;
    float baseY_ = 0;
};

// Slides a material's texture along u: the dashes of the guide line march toward the exit.
class TextureScroll : public engine::Behaviour {
public:
    // The material must not be null, as Update uses it unchecked. It is shared, so whatever else
    // is drawn with it scrolls too.
    TextureScroll(std::shared_ptr<Material> material, float uPerSecond)
        : material_(std::move(material)), speed_(uPerSecond) {}
    void Update() override {
        glm::vec2 offset = material_->mainTextureOffset;
        // Wrapping keeps the offset between 0 and 1 however long the scene runs, and a whole
        // repeat of the texture looks the same. Stepping from 0.01 by 0.015 gives -0.005, which
        // wraps to 0.995 without a visible jump.
        offset.x = engine::Mathf::Repeat(offset.x - speed_ * engine::Time::deltaTime(), 1.0f);
        material_->SetTextureOffset(offset);
    }

private:
    std::shared_ptr<Material> material_;
    float speed_;
};

// Counts the coin label up to its target, a few coins per frame, like a reward landing.
class CoinCounter : public engine::Behaviour {
public:
    // Counts upwards. A start above the target is not counted down: the first update jumps
    // straight to the target.
    CoinCounter(engine::Text* label, int start, int target) : label_(label), shown_(start), target_(target) {}
    // Shows the start value at once, replacing the placeholder the label was created with.
    void Start() override { Show(); }
    void Update() override {
        if (shown_ == target_) return;
        // The step is per frame, not per second, so the length of the count depends on the frame
        // rate. From 1180 to 1250 is 70 coins, or 10 frames; the min stops a last, partial step
        // from overshooting.
        shown_ = std::min(target_, shown_ + 7);
        Show();
    }

private:
    void Show() {
        engine::Text* label = label_.get();
        if (!label) return;
        // "12,345": written into a fixed buffer so a ticking counter allocates nothing.
        char digits[16];
        // Sixteen characters hold the longest 32-bit int, sign and terminator included, and the 24
        // below leave room for the commas.
        const int n = std::snprintf(digits, sizeof digits, "%d", shown_);
        char out[24];
        int o = 0;
        for (int i = 0; i < n; ++i) {
            // A comma goes in wherever the digits still to come are a multiple of three, but not
            // before the first. For 1180, n is 4: at i = 1 three digits remain, giving "1,180".
            if (i > 0 && (n - i) % 3 == 0) out[o++] = ',';
            out[o++] = digits[i];
        }
        // The output buffer is not zero-terminated, so its length has to be passed along.
        label->SetText(std::string_view(out, static_cast<std::size_t>(o)));
    }

    engine::Ref<engine::Text> label_;
    int shown_;
    int target_;
};

// Walks the character with the on-screen stick, inside the elevator floor.
class StickWalker : public engine::Behaviour {
public:
    // Takes the stick as a pointer but stores a Ref, so the character simply stands still if the
    // stick is gone.
    StickWalker(engine::Joystick* stick, float metresPerSecond) : stick_(stick), speed_(metresPerSecond) {}
    void Update() override {
        engine::Joystick* stick = stick_.get();
        if (!stick) return;
        const glm::vec2 dir = stick->Direction();
        // The threshold ignores a resting or barely touched stick. It also keeps LookAt below from
        // being given the character's own position as its target, which has no direction.
        if (glm::length(dir) < 0.05f) return;
        // The stick's up becomes world +z, which is away from the camera. The direction is not
        // normalised here, so its length scales the step.
        glm::vec3 p = transform().position() + glm::vec3(dir.x, 0, dir.y) * speed_ * engine::Time::deltaTime();
        // The margins keep the body on the floor: x stays within -2.7 to 2.7 and z within -2.5 to
        // 3.0. The far margin is wider because the crates and barrels stand there, centred from z
        // = 3.2 on.
        p.x = engine::Mathf::Clamp(p.x, -kHalfWidth + 0.5f, kHalfWidth - 0.5f);
        p.z = engine::Mathf::Clamp(p.z, kNearZ + 0.5f, kFarZ - 1.2f);
        transform().SetPosition(p);
        // Aims at a point beside the new position at the same height, so the character turns
        // without tilting.
        transform().LookAt(p + glm::vec3(dir.x, 0, dir.y));
    }

private:
    engine::Ref<engine::Joystick> stick_;
    float speed_;
};

// Pops damage numbers over the enemies now and then, as if the gun were hitting them.
class HitNumbers : public engine::Behaviour {
public:
    // Size of the target table and of the spot list in BuildEnemies; the two must grow together.
    static constexpr int kEnemies = 3;
    // The index must be from 0 to kEnemies - 1. A slot left unset is tolerated: Spawn skips it
    // when its turn comes.
    void SetTarget(int index, engine::Transform* enemy) { targets_[index] = enemy; }
    // The first hit comes after 0.3 seconds, then one every 0.55. Crit is not on this timer; the
    // fire button calls it.
    void Start() override { InvokeRepeating(&HitNumbers::Hit, 0.3f, 0.55f); }
    // One hit on the next enemy; `crit` hits are bigger and golden.
    void Hit() { Spawn(false); }
    // Shares the enemy rotation and the damage table with Hit, so a press of the button also moves
    // on whose turn is next.
    void Crit() { Spawn(true); }

private:
    void Spawn(bool crit) {
        static constexpr float kDamage[] = {12, 18, 9, 24, 15, 31, 11};  // a plausible spread
        // Advances before reading, so the first hit lands on enemy 1, then 2, then 0. The turn is
        // used up even when that enemy is gone.
        next_ = (next_ + 1) % kEnemies;
        engine::Transform* enemy = targets_[next_].get();
        if (!enemy) return;
        // The counter moves on just for hits that land. The first one deals 12, or 96 as a crit.
        // Seven damages against three enemies means the pairing repeats only after 21 hits. The
        // counter also varies the pitch of ordinary hits: 0.95 for the first, up to 1.10, then
        // back to 0.90.
        const float damage = kDamage[hits_++ % std::size(kDamage)] * (crit ? 8.0f : 1.0f);
        const glm::vec3 above = enemy->position() + glm::vec3(0, 1.8f, 0);  // over the head, metres
        const std::string label = Tavik::Helpers::NumberExtensions::ToUnitString(damage);
        engine::DamageNumbers::Spawn(above, damage, label, crit ? kHazardYellow : engine::Color::white());
        // The gun's shots are heard, the enemies' hits felt more than heard.
        if (crit)
            game::scenes::SoundBoard::Play("explosion", 0.6f);
        else
            game::scenes::SoundBoard::Play("hit", 0.35f, 0.9f + 0.05f * static_cast<float>(hits_ % 5));
    }

    engine::Ref<engine::Transform> targets_[kEnemies];
    int next_ = 0;
    int hits_ = 0;
};

// ---- Builders ----------------------------------------------------------------------------

engine::TextureDesc Texture(engine::TextureKind kind, Color a, Color b, int count, float ratio = 0.5f) {
    engine::TextureDesc s;
    s.kind = kind;
    s.colorA = a;
    s.colorB = b;
    s.count = count;
    s.ratio = ratio;
    return s;
}

std::shared_ptr<Material> MakeMaterial(const char* name, Color color, engine::Shading shading = engine::Shading::Lit) {
    return std::make_shared<Material>(name, color, shading);
}

// The common path for solid objects: creates the object, places it, then gives it a renderer. Mesh
// and material are shared pointers, so callers pass the same ones for repeated props. The object
// belongs to the scene; the returned reference is for adding further components.
GameObject& Prop(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                 glm::vec3 position, glm::vec3 euler = glm::vec3(0), glm::vec3 scale = glm::vec3(1)) {
    GameObject& go = scene.CreateGameObject(name);
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.SetMaterial(std::move(material));
    return go;
}

// The struct is passed around as const, but that protects the pointers, not the materials behind
// them: BuildShaft and BuildGuide still set texture scales, and TextureScroll moves one for as
// long as the scene runs.
struct Materials {
    std::shared_ptr<Material> floor, hazard, wall, wallBand, rail, wood, redBarrel, blueBarrel, body, coin, exitPad,
        orb, guide, pipe;
};

Materials MakeMaterials() {
    using engine::TextureKind;
    // Makes one set per call, so two builds of the scene do not share scroll offsets or texture
    // scales.
    Materials m;
    m.floor = MakeMaterial("ElevatorFloor", Color{0.78f, 0.80f, 0.84f, 1});
    m.floor->SetTexture(Texture(TextureKind::Checker, {0.62f, 0.65f, 0.70f, 1}, {0.48f, 0.51f, 0.57f, 1}, 8));
    m.floor->smoothness = 0.5f;
    m.hazard = MakeMaterial("Hazard", Color::white());
    m.hazard->SetTexture(Texture(TextureKind::Stripes, kHazardYellow, kHazardDark, 8));
    m.hazard->SetTextureScale({3, 1});
    m.wall = MakeMaterial("ShaftWall", Color{0.42f, 0.46f, 0.56f, 1});
    m.wall->SetTexture(Texture(TextureKind::Noise, {1, 1, 1, 1}, {0.72f, 0.74f, 0.80f, 1}, 6));
    // Repeated far more often upwards than across, because the walls are 26 metres tall.
    m.wall->SetTextureScale({2, 8});
    m.wallBand = MakeMaterial("WallBand", Color::white());
    m.wallBand->SetTexture(Texture(TextureKind::Stripes, kHazardYellow, kHazardDark, 10));
    m.wallBand->SetTextureScale({4, 1});
    m.rail = MakeMaterial("GuideRail", Color{0.55f, 0.58f, 0.64f, 1});
    m.rail->smoothness = 0.8f;
    m.wood = MakeMaterial("Crate", Color{0.86f, 0.62f, 0.36f, 1});
    m.wood->SetTexture(Texture(TextureKind::Stripes, {1, 1, 1, 1}, {0.78f, 0.70f, 0.62f, 1}, 5, 0.7f));
    m.redBarrel = MakeMaterial("RedBarrel", Color{0.86f, 0.20f, 0.16f, 1});
    m.redBarrel->smoothness = 0.7f;
    m.blueBarrel = MakeMaterial("BlueBarrel", Color{0.18f, 0.45f, 0.90f, 1});
    m.blueBarrel->smoothness = 0.7f;
    // White leaves the colours baked into the combined meshes unchanged, which lets the hero and
    // the enemies share one material.
    m.body = MakeMaterial("Character", Color::white());  // the mesh carries its colours
    m.body->smoothness = 0.45f;
    m.coin = MakeMaterial("Coin", Color{1.0f, 0.80f, 0.18f, 1});
    // A little light of its own keeps the coins golden where the lamps do not reach.
    m.coin->emission = Color{0.35f, 0.22f, 0.0f, 1};
    m.coin->smoothness = 0.9f;
    // Unlit, like the orb, so the exit stays equally bright whatever the spotlight slider is set
    // to.
    m.exitPad = MakeMaterial("ExitPad", Color{0.20f, 0.95f, 0.55f, 1}, engine::Shading::Unlit);
    m.exitPad->SetTexture(Texture(TextureKind::Stripes, {1, 1, 1, 1}, {0.55f, 0.75f, 0.62f, 1}, 6));
    m.orb = MakeMaterial("Orb", Color{0.45f, 0.90f, 1.0f, 1}, engine::Shading::Unlit);
    m.guide = MakeMaterial("GuideLine", Color{0.45f, 1.0f, 0.65f, 0.95f});
    // The second colour has zero alpha, so the gaps between the dashes let the floor show through.
    m.guide->SetTexture(Texture(TextureKind::Dashes, {1, 1, 1, 1}, {1, 1, 1, 0}, 1, 0.55f));
    m.pipe = MakeMaterial("Pipe", Color{0.30f, 0.32f, 0.36f, 1});
    m.pipe->smoothness = 0.6f;
    return m;
}

// The character: capsule body, head, visor and gun in one mesh (one draw).
std::shared_ptr<Mesh> CharacterMesh() {
    using engine::MeshFactory;
    const auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); };
    // Built with the feet at the origin (a 1.25 metre capsule centred at 0.63) so that y = 0
    // stands on the floor, and with visor and gun toward +z, the direction LookAt turns to its
    // target.
    return MeshFactory::Combine({
        {MeshFactory::Capsule(0.34f, 1.25f), at({0, 0.63f, 0}), Color{0.22f, 0.52f, 1.0f, 1}},
        {MeshFactory::Sphere(0.27f), at({0, 1.50f, 0}), Color{1.0f, 0.80f, 0.64f, 1}},
        {MeshFactory::Sphere(0.29f), at({0, 1.60f, -0.04f}), Color{0.95f, 0.55f, 0.10f, 1}},  // helmet
        {MeshFactory::Box({0.36f, 0.10f, 0.12f}), at({0, 1.55f, 0.22f}), Color{0.12f, 0.14f, 0.2f, 1}},
        {MeshFactory::Box({0.14f, 0.14f, 0.62f}), at({0.34f, 0.85f, 0.30f}), Color{0.20f, 0.20f, 0.24f, 1}},
        {MeshFactory::Box({0.70f, 0.16f, 0.40f}), at({0, 1.05f, -0.05f}), Color{0.95f, 0.55f, 0.10f, 1}},
    });
}

// A shambling enemy: red body, pale head, dark eyes, in one mesh.
std::shared_ptr<Mesh> EnemyMesh() {
    using engine::MeshFactory;
    const auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); };
    // Same conventions as the character: feet at y = 0, and face and outstretched arms toward +z.
    return MeshFactory::Combine({
        {MeshFactory::Capsule(0.30f, 1.1f), at({0, 0.55f, 0}), Color{0.85f, 0.22f, 0.30f, 1}},
        {MeshFactory::Sphere(0.25f), at({0, 1.28f, 0}), Color{0.70f, 0.90f, 0.55f, 1}},
        {MeshFactory::Box({0.30f, 0.07f, 0.1f}), at({0, 1.32f, 0.2f}), Color{0.1f, 0.05f, 0.08f, 1}},
        {MeshFactory::Box({0.12f, 0.12f, 0.5f}), at({-0.3f, 0.85f, 0.25f}), Color{0.70f, 0.90f, 0.55f, 1}},
        {MeshFactory::Box({0.12f, 0.12f, 0.5f}), at({0.3f, 0.85f, 0.25f}), Color{0.70f, 0.90f, 0.55f, 1}},
    });
}

// Places the enemies and registers them with one HitNumbers component. It is returned so that the
// fire button can ask it for crits.
HitNumbers& BuildEnemies(Scene& scene, const Materials& m) {
    // One mesh serves all the enemies.
    auto mesh = EnemyMesh();
    const glm::vec3 spots[HitNumbers::kEnemies] = {{-0.9f, 0, 2.6f}, {0.3f, 0, 3.0f}, {-2.1f, 0, 1.5f}};
    auto& hits = scene.CreateGameObject("HitNumbers").AddComponent<HitNumbers>();
    for (int i = 0; i < HitNumbers::kEnemies; ++i) {
        GameObject& enemy = Prop(scene, "Enemy", mesh, m.body, spots[i]);
        // The target is the hero's starting point, read once; the enemies do not turn when the
        // hero walks off.
        enemy.transform().LookAt(glm::vec3(0.2f, 0, 0.3f));  // all shuffle toward the hero
        enemy.GetComponent<engine::MeshRenderer>()->blobShadow = true;
        hits.SetTarget(i, &enemy.transform());
    }
    return hits;
}

void BuildShaft(Scene& scene, const Materials& m) {
    using engine::MeshFactory;
    // Width 6.4, depth 7.2 and middle z = 0.6.
    const float width = kHalfWidth * 2, depth = kFarZ - kNearZ, midZ = (kFarZ + kNearZ) * 0.5f;
    // Elevator floor: a slab whose top is y = 0, with hazard trim on the three far edges.
    Prop(scene, "ElevatorFloor", MeshFactory::Box({width, 0.3f, depth}), m.floor, {0, -0.15f, midZ});
    // The floor is longer than it is wide, so the texture repeats 7.2 / 6.4 = 1.125 times along
    // the depth; otherwise the checks would be stretched.
    m.floor->SetTextureScale({1, depth / width});
    // The strips are 0.3 wide and 0.06 high. Moved in by 0.15 and up by 0.03, they lie on the
    // floor flush with its edges.
    auto trimX = MeshFactory::Box({width, 0.06f, 0.3f});
    auto trimZ = MeshFactory::Box({0.3f, 0.06f, depth});
    Prop(scene, "TrimFar", trimX, m.hazard, {0, 0.03f, kFarZ - 0.15f});
    Prop(scene, "TrimNear", trimX, m.hazard, {0, 0.03f, kNearZ + 0.15f});
    Prop(scene, "TrimLeft", trimZ, m.hazard, {-kHalfWidth + 0.15f, 0.03f, midZ});
    Prop(scene, "TrimRight", trimZ, m.hazard, {kHalfWidth - 0.15f, 0.03f, midZ});

    // Shaft walls rise far above the floor into the fog; yellow bands mark each storey.
    const float wallZ = kFarZ + 0.6f;
    // The side walls are 4 metres longer than the floor and centred 1 metre further back, so they
    // run from z = -4 to 7.2, past both ends of the floor.
    auto sideWall = MeshFactory::Box({0.4f, kWallHeight, depth + 4});
    Prop(scene, "WallLeft", sideWall, m.wall, {-kHalfWidth - 0.6f, kWallHeight * 0.5f - 2, midZ + 1});
    Prop(scene, "WallRight", sideWall, m.wall, {kHalfWidth + 0.6f, kWallHeight * 0.5f - 2, midZ + 1});
    // The extra 1.6 makes the back wall 8 metres wide, which reaches the outer faces of the side
    // walls at x = -4 and 4 and closes the corners.
    Prop(scene, "WallBack", MeshFactory::Box({width + 1.6f, kWallHeight, 0.4f}), m.wall,
         {0, kWallHeight * 0.5f - 2, wallZ});
    auto bandBack = MeshFactory::Box({width + 1.5f, 0.35f, 0.1f});
    auto bandSide = MeshFactory::Box({0.1f, 0.35f, depth + 4});
    // The bands sit at 2.6, 7.1, 11.6, 16.1 and 20.6, below the wall top at 24. Their offsets
    // leave a few centimetres standing out of the wall: the side walls' inner faces are at 3.6 and
    // the bands reach in to 3.52. Flush with the wall, they would flicker against it.
    for (int storey = 0; storey < 5; ++storey) {
        const float y = 2.6f + storey * 4.5f;
        Prop(scene, "BandBack", bandBack, m.wallBand, {0, y, wallZ - 0.22f});
        Prop(scene, "BandLeft", bandSide, m.wallBand, {-kHalfWidth - 0.37f, y, midZ + 1});
        Prop(scene, "BandRight", bandSide, m.wallBand, {kHalfWidth + 0.37f, y, midZ + 1});
    }
    // Guide rails up the back corners, with the elevator's cable.
    auto rail = MeshFactory::Cylinder(0.09f, kWallHeight, 10);
    // The rails share the walls' height and centre, so they start and end level with them.
    Prop(scene, "RailLeft", rail, m.rail, {-kHalfWidth + 0.1f, kWallHeight * 0.5f - 2, wallZ - 0.35f});
    Prop(scene, "RailRight", rail, m.rail, {kHalfWidth - 0.1f, kWallHeight * 0.5f - 2, wallZ - 0.35f});
}

void BuildProps(Scene& scene, const Materials& m) {
    using engine::MeshFactory;
    // The order of this array and of the materials below is what the numbers in PropSpec refer to;
    // reordering either changes the props without a compile error.
    std::shared_ptr<Mesh> meshes[] = {MeshFactory::Box(glm::vec3(1.0f)), MeshFactory::Cylinder(0.4f, 1.2f, 20),
                                      MeshFactory::Box(glm::vec3(0.7f))};
    const std::shared_ptr<Material> materials[] = {m.wood, m.redBarrel, m.blueBarrel};
    for (const PropSpec& p : kProps) {
        GameObject& go = Prop(scene, p.name, meshes[p.mesh], materials[p.material], p.position, {0, p.yawDegrees, 0});
        // Props on the floor have their centre below 1 metre and get a blob shadow; the crate on
        // top of the pile, at 1.35, does not.
        go.GetComponent<engine::MeshRenderer>()->blobShadow = p.position.y < 1.0f;
    }
    auto coin = MeshFactory::Cylinder(0.22f, 0.06f, 20);
    for (const CoinSpec& c : kFloorCoins) {
        // The quarter turn about x stands the flat cylinder on its edge.
        GameObject& go = Prop(scene, "Coin", coin, m.coin, c.position, {90, 0, 0});
        go.GetComponent<engine::MeshRenderer>()->blobShadow = true;
        go.AddComponent<Spin>(140.0f, c.phase);
    }
}

// The spark fountain: a pipe in the near corner that spits sparks up and out.
void BuildFountain(Scene& scene, const Materials& m) {
    // The pipe is 0.5 tall and centred at 0.25, so its mouth is at y = 0.5, exactly where the
    // emitter below is placed. Move them together. The emitter's radius of 0.12 stays inside the
    // pipe's 0.22.
    Prop(scene, "Pipe", engine::MeshFactory::Cylinder(0.22f, 0.5f, 16), m.pipe, {-2.1f, 0.25f, -0.9f});
    GameObject& go = scene.CreateGameObject("SparkFountain");
    go.transform().SetPosition({-2.1f, 0.5f, -0.9f});
    go.transform().SetEulerAngles({-90, 0, 0});  // +z (the emit direction) points up
    auto& sparks = go.AddComponent<engine::ParticleSystem>();
    sparks.shape = engine::ParticleSystem::Shape::Cone;
    sparks.shapeAngle = 14;
    sparks.shapeRadius = 0.12f;
    sparks.startSpeed = 5.0f;
    sparks.startLifetime = 1.2f;
    sparks.startSize = 0.3f;
    // A spark shrinks from 0.3 to 0.09 over its life while its colour turns from gold to a
    // transparent red, so it fades out instead of vanishing.
    sparks.endSizeMultiplier = 0.3f;
    sparks.startColor = Color{1.0f, 0.80f, 0.30f, 1};
    sparks.endColorTint = Color{1.0f, 0.35f, 0.1f, 0};
    sparks.gravityModifier = 0.55f;
    // At 90 sparks per second living 1.2 seconds, about 108 are alive at once, well under the
    // limit of 200, so the flow is not cut off.
    sparks.rateOverTime = 90;
    sparks.maxParticles = 200;
    sparks.randomSeed = 7;
}

// Sets up the sun, the lamp in the shaft and the fog. It returns the lamp, because the slider in
// BuildControls changes its intensity.
engine::Light& BuildLights(Scene& scene) {
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({58, -30, 0});
    auto& light = sun.AddComponent<engine::Light>();
    light.color = Color{1.0f, 0.95f, 0.88f, 1};
    light.intensity = 0.75f;

    GameObject& lamp = scene.CreateGameObject("ShaftLamp");
    lamp.transform().SetPosition({0.6f, 6.5f, 0.4f});
    // Almost straight down from 6.5 metres up, so the range of 12 reaches the floor with room to
    // spare.
    lamp.transform().SetEulerAngles({88, 0, 0});
    auto& spot = lamp.AddComponent<engine::Light>();
    spot.type = engine::Light::Type::Spot;
    spot.color = Color{1.0f, 0.78f, 0.45f, 1};
    // Must agree with the "SPOTLIGHT 110%" caption in BuildControls, which is a fixed text until
    // the slider first moves.
    spot.intensity = 1.1f;
    spot.range = 12;
    spot.spotAngle = 48;

    GameObject& settingsObject = scene.CreateGameObject("RenderSettings");
    auto& settings = settingsObject.AddComponent<engine::RenderSettings>();
    settings.ambientLight = Color{0.34f, 0.38f, 0.50f, 1};
    settings.fog = true;
    settings.fogColor = kFog;
    // The camera stands about 15.3 metres from the hero, so distance fog has barely begun there.
    settings.fogStartDistance = 14;
    settings.fogEndDistance = 45;
    settings.heightFogStart = 2.0f;    // the floor and props stay clear...
    settings.heightFogFalloff = 9.0f;  // ...the shaft melts into the dark above
    return spot;
}

GameObject& BuildCharacter(Scene& scene, const Materials& m) {
    // A yaw of 200 degrees turns the hero's front toward the camera, 20 degrees off straight.
    GameObject& hero = Prop(scene, "Character", CharacterMesh(), m.body, {0.2f, 0, 0.3f}, {0, 200, 0});
    hero.GetComponent<engine::MeshRenderer>()->blobShadow = true;

    // A glowing orb circling the character, leaving a trail.
    GameObject& orb = Prop(scene, "Orb", engine::MeshFactory::Sphere(0.13f, 14, 10), m.orb, {1.2f, 1.2f, 0.3f});
    // The centre is the hero's starting point raised by 1.1 metres. The orb is not a child of the
    // hero, so it keeps circling that spot when the hero walks away.
    orb.AddComponent<Orbit>(glm::vec3(0.2f, 1.1f, 0.3f), 1.15f, 150.0f);
    auto& trail = orb.AddComponent<engine::TrailRenderer>(64);
    // At 150 degrees per second, 0.45 seconds of trail covers an arc of 67.5 degrees, thinning and
    // fading to nothing at its tail.
    trail.time = 0.45f;
    trail.minVertexDistance = 0.05f;
    trail.startWidth = 0.22f;
    trail.endWidth = 0.0f;
    trail.startColor = Color{0.55f, 0.95f, 1.0f, 0.95f};
    trail.endColor = Color{0.25f, 0.45f, 1.0f, 0.0f};
    return hero;
}

// A dashed line on the floor from the character to the exit pad; its dashes march forward.
void BuildGuide(Scene& scene, const Materials& m) {
    const glm::vec3 exitAt{1.5f, 0.02f, -1.6f};
    Prop(scene, "ExitPad", engine::MeshFactory::Cylinder(0.55f, 0.04f, 28), m.exitPad, exitAt);
    GameObject& go = scene.CreateGameObject("GuideLine");
    auto& line = go.AddComponent<engine::LineRenderer>();
    // Listed from the hero to the exit, since that order gives the dashes their direction. The
    // points lie 0.04 above the floor so the line is not buried in it.
    const glm::vec3 points[] = {{0.1f, 0.04f, -0.1f},
                                {0.15f, 0.04f, -0.7f},
                                {0.5f, 0.04f, -1.25f},
                                {1.0f, 0.04f, -1.55f},
                                {exitAt.x, 0.04f, exitAt.z}};
    line.SetPositions(points);
    line.startWidth = line.endWidth = 0.26f;
    // Tiling repeats the dash along the line; a stretched texture would show a single long one.
    line.textureMode = engine::LineRenderer::TextureMode::Tile;
    line.material = m.guide;
    m.guide->SetTextureScale({0.5f, 1});  // one dash per two widths
    // Scrolls the very material the line is drawn with. A repeat is 2 x 0.26 = 0.52 metres long,
    // so 0.9 repeats per second moves the dashes at about 0.47 metres per second.
    go.AddComponent<TextureScroll>(m.guide, 0.9f);
}

// ---- Interface ---------------------------------------------------------------------------

struct UiNode {
    // Two borrowed pointers to what UiElement has just made; the scene owns both, so a UiNode is
    // meant for use while building.
    GameObject* object;
    engine::RectTransform* rect;
};

UiNode UiElement(Scene& scene, const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 pivot,
                 glm::vec2 position, glm::vec2 size) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    auto& rt = go.AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size given is the real size. Callers that want a
    // stretched element set new anchors afterwards, and then have to set the size again as well.
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return {&go, &rt};
}

engine::Image& AddImage(const UiNode& node, const char* sprite, Color color, bool sliced = true) {
    // Sliced suits the rounded panels, whose corners keep their shape at different sizes; icons
    // and circles pass false. The image is left able to catch presses, so purely decorative ones
    // must have that switched off by the caller.
    auto& image = node.object->AddComponent<engine::Image>(engine::SpriteRef(sprite));
    image.color = color;
    image.type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    return image;
}

engine::Text& AddText(const UiNode& node, const char* text, int size, engine::TextAnchor alignment, Color color,
                      bool bold = true, float outline = 0.0f) {
    auto& label = node.object->AddComponent<engine::Text>(text);
    label.fontSize = size;
    label.alignment = alignment;
    label.color = color;
    label.bold = bold;
    label.wrap = false;
    // A label lying over a button or a row would otherwise take the press meant for what is
    // beneath it.
    label.raycastTarget = false;
    label.outlineWidth = outline;
    label.outlineColor = Color{0.05f, 0.06f, 0.12f, 1};
    return label;
}

UiNode Label(Scene& scene, const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
             glm::vec2 size, const char* text, int fontSize, engine::TextAnchor alignment, Color color,
             float outline = 0) {
    UiNode node = UiElement(scene, name, parent, anchor, pivot, position, size);
    AddText(node, text, fontSize, alignment, color, true, outline);
    return node;
}

void BuildHeader(Scene& scene, Transform& canvas) {
    using engine::TextAnchor;
    // Coin counter: a dark pill with the coin icon and a count that ticks up.
    UiNode pill = UiElement(scene, "CoinCounter", canvas, {0, 1}, {0, 1}, {36, -40}, {330, 96});
    AddImage(pill, "rounded_rect", kPanelDark).raycastTarget = false;
    UiNode icon = UiElement(scene, "CoinIcon", pill.object->transform(), {0, 0.5f}, {0.5f, 0.5f}, {48, 0}, {104, 104});
    AddImage(icon, "coin", Color::white(), false).raycastTarget = false;
    UiNode count = Label(scene, "CoinText", pill.object->transform(), {0, 0.5f}, {0, 0.5f}, {104, 0}, {210, 80}, "0",
                         50, TextAnchor::MiddleLeft, Color::white(), 2.5f);
    // The counter sits on the pill but writes to the label. It begins at 1180 in Start, so the "0"
    // above is just a placeholder.
    pill.object->AddComponent<CoinCounter>(count.object->GetComponent<engine::Text>(), 1180, 1250);

    // Level pill on the right.
    UiNode level = UiElement(scene, "LevelPill", canvas, {1, 1}, {1, 1}, {-36, -40}, {260, 96});
    AddImage(level, "rounded_rect", kPanelDark).raycastTarget = false;
    Label(scene, "LevelText", level.object->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 80}, "LEVEL 7", 46,
          TextAnchor::MiddleCenter, kHazardYellow, 2.5f);

    // Title.
    Label(scene, "Title", canvas, {0.5f, 1}, {0.5f, 1}, {0, -168}, {1000, 130}, "SHAFTFIRE", 118,
          TextAnchor::MiddleCenter, kHazardYellow, 7.0f);
    Label(scene, "Subtitle", canvas, {0.5f, 1}, {0.5f, 1}, {0, -290}, {1000, 60}, "ENGINE SHOWCASE", 44,
          TextAnchor::MiddleCenter, Color{0.85f, 0.92f, 1.0f, 1}, 3.0f);
}

void BuildMissionList(Scene& scene, Transform& canvas) {
    using engine::TextAnchor;
    constexpr float kRowHeight = 84, kRowGap = 10, kPanelWidth = 420;
    UiNode panel = UiElement(scene, "Missions", canvas, {1, 0.5f}, {1, 0.5f}, {-24, 250}, {kPanelWidth, 470});
    AddImage(panel, "rounded_rect", kPanelDark);
    Label(scene, "MissionsTitle", panel.object->transform(), {0.5f, 1}, {0.5f, 1}, {0, -14}, {360, 56}, "MISSIONS", 40,
          TextAnchor::MiddleCenter, kAccent, 2.0f);

    UiNode view =
        UiElement(scene, "Viewport", panel.object->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -32}, {372, 380});
    // Replaces the size and position given above. The 76 at the top clears the title, which ends
    // 14 + 56 = 70 below the panel's edge, and leaves 380 units of height for the rows.
    view.rect->Stretch(14, 14, 14, 76);
    AddImage(view, "white", Color{1, 1, 1, 0.02f}, false);  // takes the drags between rows
    const int rows = static_cast<int>(std::size(kMissions));
    // Eight rows of 84 + 10 make 752 units, about twice the viewport's height, hence the
    // scrolling. The last row's gap is counted too, as a small margin at the end.
    const float contentHeight = rows * (kRowHeight + kRowGap);
    UiNode content =
        UiElement(scene, "Content", view.object->transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {372, contentHeight});
    // Anchored to the viewport's full top edge, so the width follows the viewport and the 372
    // given above no longer counts. The rows below are treated the same way.
    content.rect->SetAnchors({0, 1}, {1, 1});
    content.rect->SetSizeDelta({0, contentHeight});
    for (int i = 0; i < rows; ++i) {
        const MissionRow& row = kMissions[i];
        // Rows hang from the top of the content at steps of 94: row 2 starts at -188.
        UiNode r = UiElement(scene, "Row", content.object->transform(), {0.5f, 1}, {0.5f, 1},
                             {0, -i * (kRowHeight + kRowGap)}, {372, kRowHeight});
        r.rect->SetAnchors({0, 1}, {1, 1});
        r.rect->SetSizeDelta({0, kRowHeight});
        // The row's image keeps catching presses, so a drag can start on a row as well as between
        // rows; the icon and the labels on it do not.
        AddImage(r, "rounded_rect", i % 2 ? Color{0.20f, 0.26f, 0.42f, 0.95f} : Color{0.16f, 0.21f, 0.36f, 0.95f});
        UiNode ic = UiElement(scene, "Icon", r.object->transform(), {0, 0.5f}, {0.5f, 0.5f}, {46, 0}, {66, 66});
        AddImage(ic, row.icon, Color::white(), false).raycastTarget = false;
        Label(scene, "Task", r.object->transform(), {0, 0.5f}, {0, 0.5f}, {84, 0}, {200, 60}, row.title, 24,
              TextAnchor::MiddleLeft, Color::white());
        Label(scene, "Reward", r.object->transform(), {1, 0.5f}, {1, 0.5f}, {-12, 0}, {80, 60}, row.reward, 26,
              TextAnchor::MiddleRight, kHazardYellow);
    }
    // Added last, as it needs both the content and the viewport. Sideways movement is off because
    // the rows are exactly as wide as the view.
    auto& scroll = view.object->AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.SetContent(content.rect);
    scroll.SetViewport(view.rect);
}

void BuildControls(Scene& scene, Transform& canvas, engine::Light& spot, HitNumbers& hits) {
    using engine::TextAnchor;
    // Spot light slider.
    UiNode block = UiElement(scene, "SpotControl", canvas, {0, 0}, {0, 0}, {36, 250}, {560, 150});
    AddImage(block, "rounded_rect", kPanelDark).raycastTarget = false;
    // Written for an intensity of 1.1. The slider's first value is set without a notification, so
    // nothing corrects this text if the lamp starts at another brightness.
    UiNode caption = Label(scene, "SpotLabel", block.object->transform(), {0, 1}, {0, 1}, {30, -12}, {500, 56},
                           "SPOTLIGHT 110%", 34, TextAnchor::MiddleLeft, Color::white(), 2.0f);
    UiNode sliderNode =
        UiElement(scene, "SpotSlider", block.object->transform(), {0.5f, 0}, {0.5f, 0}, {0, 26}, {490, 50});
    // This bar is the part of the slider that takes the touch, so its image stays a press target
    // while fill and handle are switched off.
    AddImage(sliderNode, "rounded_rect", Color{0.02f, 0.03f, 0.06f, 0.9f});
    UiNode fillArea =
        UiElement(scene, "FillArea", sliderNode.object->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fillArea.rect->Stretch(6, 6, 6, 6);
    UiNode fill = UiElement(scene, "Fill", fillArea.object->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(fill, "rounded_rect", kAccent).raycastTarget = false;
    UiNode handleArea =
        UiElement(scene, "HandleArea", sliderNode.object->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Inset by 24 at both ends, so the handle's centre stops short of the ends of the bar.
    handleArea.rect->Stretch(24, 0, 24, 0);
    // The handle area is as tall as the bar; the handle stands 7 units proud of it each side.
    UiNode handle =
        UiElement(scene, "Handle", handleArea.object->transform(), {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 14});
    AddImage(handle, "circle", Color::white(), false).raycastTarget = false;
    auto& slider = sliderNode.object->AddComponent<engine::Slider>();
    slider.SetFillRect(fill.rect);
    slider.SetHandleRect(handle.rect);
    // The maximum comes before the value, so the starting 1.1 lies within the range. A full slider
    // means an intensity of 2, shown as 200%.
    slider.SetMaxValue(2.0f);
    slider.SetValueWithoutNotify(spot.intensity);
    // The sizes are set again once the slider has taken over the two rects. The fill then matches
    // its area, and the handle is 64 wide and 50 + 14 = 64 high, a round knob.
    fill.rect->SetSizeDelta({0, 0});
    handle.rect->SetSizeDelta({64, 14});
    // Refs are captured by value below, since the listener lives on after this function returns;
    // if the lamp or the caption is gone, its part is skipped.
    engine::Ref<engine::Light> lamp(&spot);
    engine::Ref<engine::Text> spotText(caption.object->GetComponent<engine::Text>());
    slider.onValueChanged.AddListener([lamp, spotText](float value) {
        if (engine::Light* l = lamp.get()) l->intensity = value;
        // Rounded, not cut off: 1.237 reads 124%. The tick after it plays at a pitch between 0.8
        // at zero and 1.4 at full.
        if (engine::Text* t = spotText.get())
            t->SetText("SPOTLIGHT " + std::to_string(static_cast<int>(std::lround(value * 100))) + "%");
        game::scenes::SoundBoard::Play("tab", 0.5f, 0.8f + 0.3f * value);  // a tick that rises with the light
    });

    // Fire button and the label it changes.
    UiNode button = UiElement(scene, "FireButton", canvas, {1, 0}, {1, 0}, {-36, 250}, {380, 150});
    AddImage(button, "rounded_rect", kAccent);
    Label(scene, "FireText", button.object->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 120}, "FIRE!", 64,
          TextAnchor::MiddleCenter, Color::white(), 4.0f);
    UiNode status = Label(scene, "ShotsLabel", canvas, {0.5f, 0}, {0.5f, 0}, {0, 430}, {1000, 60}, "Tap FIRE to shoot",
                          38, TextAnchor::MiddleCenter, Color{0.85f, 0.92f, 1.0f, 1}, 2.5f);
    engine::Ref<engine::Text> statusText(status.object->GetComponent<engine::Text>());
    auto& fire = button.object->AddComponent<engine::Button>();
    fire.pressedColor = Color{0.8f, 0.6f, 0.5f, 1};
    engine::Ref<HitNumbers> hitNumbers(&hits);
    // The shot count lives inside the listener, which is why it is mutable; it starts at 0 with
    // each build of the scene.
    fire.onClick.AddListener([statusText, hitNumbers, shots = 0]() mutable {
        ++shots;
        game::scenes::SoundBoard::Play("shot");
        // The crit brings its own explosion sound on top of the shot. If the enemy in turn is gone
        // no number appears, but the shot still counts.
        if (HitNumbers* h = hitNumbers.get()) h->Crit();
        if (engine::Text* t = statusText.get()) t->SetText("Shots fired: " + std::to_string(shots));
    });
}

engine::Joystick& BuildJoystick(Scene& scene, Transform& canvas) {
    // The lower part of the screen is the stick's zone; the base appears under the finger.
    UiNode zone = UiElement(scene, "JoystickZone", canvas, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 230});
    // Widens the zone to the full width of the screen. Its height of 230 ends 20 units below the
    // slider and the fire button, which start at 250, so they do not overlap.
    zone.rect->SetAnchors({0, 0}, {1, 0});
    zone.rect->SetSizeDelta({0, 230});
    UiNode base =
        UiElement(scene, "StickBase", zone.object->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 16}, {170, 170});
    AddImage(base, "circle", Color{1, 1, 1, 0.18f}, false);
    UiNode knob = UiElement(scene, "StickKnob", base.object->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84});
    AddImage(knob, "circle", Color{1, 1, 1, 0.75f}, false);
    Label(scene, "StickHint", zone.object->transform(), {0.5f, 0}, {0.5f, 0}, {0, 14}, {800, 40}, "DRAG TO MOVE", 26,
          engine::TextAnchor::MiddleCenter, Color{1, 1, 1, 0.55f});
    // The component sits on the zone and moves base and knob, so both must exist before SetParts.
    // The label between them and the stick is a hint and ignores touches.
    auto& stick = zone.object->AddComponent<engine::Joystick>();
    stick.hideWhenReleased = false;  // a resting stick tells a new player where to drag
    stick.SetParts(base.rect, knob.rect);
    return stick;
}

}  // namespace

// Puts the scene together between BeginBuild and EndBuild. The order matters where one step feeds
// another: materials first, then lights, hero and enemies before the controls that use them, and
// the walker once both hero and stick exist.
void ShowcaseScene::Build(Scene& scene) {
    // Done before anything that can make a sound is created, so the saved volume already applies
    // to the first one.
    game::scenes::MasterVolume::ApplySaved();
    scene.BeginBuild();
    // A local, yet the materials outlive it: the renderers and the scrolling behaviour hold shared
    // pointers of their own.
    const Materials materials = MakeMaterials();

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    // From 11.5 metres up at 47 degrees down, the view's centre meets the floor 10.7 metres ahead,
    // at about z = 0.9, close to the middle of the elevator.
    cameraObject.transform().SetPosition({0, 11.5f, -9.8f});
    cameraObject.transform().SetEulerAngles({47, 0, 0});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 50;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 120;
    // Same colour as the fog, so the shaft fades into the background without an edge.
    camera.clearColor = kFog;

    engine::Light& spot = BuildLights(scene);
    BuildShaft(scene, materials);
    BuildProps(scene, materials);
    BuildFountain(scene, materials);
    GameObject& hero = BuildCharacter(scene, materials);
    HitNumbers& hits = BuildEnemies(scene, materials);
    BuildGuide(scene, materials);

    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    // The canvas is therefore 1080 units wide on each screen while its height varies, which is why
    // the header hangs from the top edge and the controls stand on the bottom one.
    scaler.matchWidthOrHeight = 0.0f;  // portrait: the width sets the scale
    Transform& canvas = canvasObject.transform();
    BuildHeader(scene, canvas);
    BuildMissionList(scene, canvas);
    BuildControls(scene, canvas, spot, hits);
    engine::Joystick& stick = BuildJoystick(scene, canvas);
    // At 2.5 metres per second a full push crosses the 5.4 metres the walker may use from side to
    // side in just over two seconds.
    hero.AddComponent<StickWalker>(&stick, 2.5f);

    // Needed for the slider, button, list and stick to receive touches.
    scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    // Sound: the ride's music under the diorama, effects by name from the parts above.
    scene.CreateGameObject("Sound").AddComponent<game::scenes::SoundBoard>().music = "musicRide";
    scene.EndBuild();
}

// Hands over the address of Build rather than calling it, so the scene is built when it is loaded.
// This has to run before the scene is asked for by index or name.
void ShowcaseScene::Register() { engine::SceneManager::RegisterScene(kBuildIndex, kName, &ShowcaseScene::Build); }

}  // namespace game
