// Frame cost of a ride's fight without rendering, and its heap allocations per steady frame:
// 40 enemies on the elevator floor (half walking in, half attacking the character), 30
// projectiles kept in flight, the character's target acquisition and gun with all five skills,
// gems lying on the floor, and four spinning blades. Physics, triggers, routines and delayed
// calls all run; only the renderer is absent.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "character/BulletControl.h"
#include "character/BulletFactory.h"
#include "character/CharacterBehavior.h"
#include "character/CharacterCombat.h"
#include "character/CharacterTrigger.h"
#include "character/GunController.h"
#include "character/ShurikenController.h"
#include "enemies/EnemyController.h"
#include "level/InGameUI.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TrailRenderer.h"

namespace {

using engine::GameObject;

// The first kWalkers indices become walkers and the rest attackers, so kWalkers must not exceed
// kEnemies.
constexpr int kEnemies = 40;
constexpr int kWalkers = 20;  // the rest stand within reach and attack
constexpr int kProjectilesInFlight = 30;
constexpr int kGems = 24;
constexpr int kBlades = 4;
// Must stay above the highest templateIndex given to a skill in BuildCharacter, which is 4 + 3 =
// 7.
constexpr int kTemplates = 8;
// Layers are bit numbers here: SetLayer takes them as they are, while CharacterTrigger's masks
// need them shifted, so layer 8 becomes 1 << 8 = 256.
constexpr int kEnemyLayer = 8;
constexpr int kCollectableLayer = 9;
constexpr int kFillLayer = 10;
constexpr float kWalkInFrom = 11;    // metres from the character
constexpr float kWalkInUntil = 3;    // a walker this close starts again from kWalkInFrom
constexpr float kAttackRing = 0.8f;  // inside the enemies' 1 m reach
constexpr int kWarmUpFrames = 900;   // 15 s: pools, lists and effect copies reach their size

// The blades' motion is authored animation in the game; here a plain turn of their parent.
class Spin final : public engine::Behaviour {
public:
    float degreesPerSecond = 300;
    void Update() override { transform().Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0}); }
};

// The build callback adds nothing, so a copy is a bare object: spawning effects is part of the
// measured frame, simulating particles is not.
engine::Prefab Effect(const char* name) {
    return engine::Prefab(name, [](GameObject&) {});
}

// The index only goes into the name; all templates are otherwise built alike, so which one a skill
// picks does not change the work per projectile.
engine::Prefab Projectile(int index) {
    return engine::Prefab("Bullet" + std::to_string(index), [](GameObject& root) {
        root.AddComponent<engine::TrailRenderer>(16);
        root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& volume = root.AddComponent<engine::SphereCollider>(0.2f);
        volume.SetIsTrigger(true);
        auto& bullet = root.AddComponent<game::BulletControl>();
        bullet.speed = 24;
        bullet.explosionParticle = Effect("Explosion");
        bullet.hitParticle = Effect("Hit");
        bullet.curve = engine::AnimationCurve({{0, 0}, {0.5f, 2}, {1, 0}});
        root.scene().CreateGameObject("Body", &root.transform());
    });
}

// Owns the world and keeps plain pointers into it. They stay usable only while those objects
// exist, which is one reason the enemies get too much health to die. The constructor builds the
// scene and starts the fight; after that each Frame call advances it by one step.
class RideFixture {
public:
    engine::TestWorld world;
    game::GunController* gun = nullptr;
    game::BulletFactory* factory = nullptr;
    game::InGameUI* driver = nullptr;
    game::CharacterCombat* combat = nullptr;
    std::vector<game::EnemyController*> enemies;
    std::vector<engine::Transform*> walkers;
    std::shared_ptr<engine::AnimatorController> gunAnimation = std::make_shared<engine::AnimatorController>();

    // Objects are created between BeginBuild and EndBuild, then one step lets Start run. The
    // fight's own values are written after that step, so nothing Start assigns can overwrite them.
    RideFixture() {
        engine::Scene& scene = world.scene();
        // The controller has one state and no transitions, so the trigger exists for the gun to
        // set but leads to no other state.
        gunAnimation->AddParameter("fire", engine::AnimatorParameterType::Trigger);
        gunAnimation->AddState("Idle");
        scene.BeginBuild();

        // The level driver is only read for its fight flags here; it is never started.
        GameObject& driverObject = scene.CreateGameObject("Driver");
        // Switched off before InGameUI is added, so the component never sits on an active object.
        driverObject.SetActive(false);
        driver = &driverObject.AddComponent<game::InGameUI>();

        GameObject& pool = scene.CreateGameObject("Bullets");
        factory = &pool.AddComponent<game::BulletFactory>();
        for (int i = 0; i < kTemplates; ++i) factory->bulletTemplates.push_back(Projectile(i));
        factory->initialPoolSize = 20;

        GameObject& enemyParent = scene.CreateGameObject("Enemies");
        BuildCharacter(scene);
        BuildEnemies(scene, enemyParent);
        BuildGems(scene);
        scene.EndBuild();
        world.Step(1);  // Start

        gun->enemyP = &enemyParent;
        gun->gameUI = driver;
        // Relies on BuildCharacter having sized gun->skills to five entries.
        for (int i = 0; i < 5; ++i) gun->ActivateSkill(i);
        gun->UpgradeSkillLevel(0, 3);
        gun->UpgradeSkillLevel(1, 3);
        driver->onFight = true;
        for (game::EnemyController* e : enemies) {
            e->health = e->maxHealth = 4e6f;  // nobody dies: the same fight every frame (float steps of 0.25)
            e->speed = e->baseSpeed;
            e->OnElevator();
            e->SetMovement(true);
        }
    }

    // Sums the loss since the constructor set the health, so a caller wanting one stretch of
    // frames subtracts an earlier reading. Health near 4,000,000 is stored in steps of 0.25: a hit
    // of 1.3 leaves 3,999,998.75 and shows up as 1.25.
    float EnemyHealthLost() const {
        float lost = 0;
        for (const game::EnemyController* e : enemies) lost += e->maxHealth - e->health;
        return lost;
    }
    // The || yields 0 or 1, so an enemy that is both frozen and burning counts once.
    int FrozenOrBurning() const {
        int n = 0;
        for (const game::EnemyController* e : enemies) n += e->freeze || e->burn;
        return n;
    }

    // One frame of the fight: walkers that came in start again far out, the projectiles in
    // flight are topped up to 30, then the frame runs.
    void Frame() {
        // Distance is taken on the ground plane from the world origin, where the character stands.
        // A walker at (0, 0, -2.9) is under 3 m and goes to (0, 0, -11): same direction, full
        // distance, so the stream of walkers never dries up.
        for (engine::Transform* w : walkers) {
            const glm::vec3 p = w->position();
            if (glm::length(glm::vec2(p.x, p.z)) < kWalkInUntil) w->SetPosition(glm::normalize(p) * kWalkInFrom);
        }
        // Counts over the lists of all templates; an empty slot or a copy that is not active adds
        // 0.
        int inFlight = 0;
        for (const auto& list : factory->bulletPool)
            for (const auto& copy : list) inFlight += copy && copy->activeInHierarchy();
        // Every fourth shot is a Diagonal, counted as three projectiles. The count is advanced by
        // these figures, not read back from the pool. With 26 in flight, three single shots give
        // 29 and the Diagonal ends at 32, so the target can be passed by two. Since shot restarts
        // at 0 each frame, a gap of one to three is filled with single shots alone.
        for (int shot = 0; inFlight < kProjectilesInFlight; ++shot) {
            const int before = inFlight;
            gun->Fire(shot % 4 == 3 ? game::BulletState::Diagonal : game::BulletState::DefaultShot, glm::vec3(0), 0);
            inFlight += shot % 4 == 3 ? 3 : 1;
            if (inFlight == before) break;
        }
        world.Step(1);
    }

private:
    // The character is left where it is created, because BuildEnemies, BuildGems and Frame all
    // measure from the world origin. Moving it means changing those too.
    void BuildCharacter(engine::Scene& scene) {
        GameObject& character = scene.CreateGameObject("Character");
        scene.CreateGameObject("Body", &character.transform());
        combat = &character.AddComponent<game::CharacterCombat>();
        combat->characterHealth = combat->characterMaxHealth = 4e6f;
        auto& senses = character.AddComponent<game::CharacterTrigger>();
        senses.enemyLayer = 1 << kEnemyLayer;
        senses.collectableLayer = 1 << kCollectableLayer;
        senses.fillLayer = 1 << kFillLayer;
        // Larger than kWalkInFrom, so a walker sent back to 11 m is still within this range.
        senses.range = 14;
        character.AddComponent<game::CharacterBehavior>();

        GameObject& gunObject = scene.CreateGameObject("Gun", &character.transform());
        // One model per gun level, including kMaxGunLevel itself, each with its own muzzle tagged
        // "FirePose". Only the level 0 model starts active.
        for (int level = 0; level <= game::GunController::kMaxGunLevel; ++level) {
            GameObject& model = scene.CreateGameObject("Model" + std::to_string(level), &gunObject.transform());
            model.AddComponent<engine::Animator>().SetController(gunAnimation);
            GameObject& holder = scene.CreateGameObject("Muzzles", &model.transform());
            GameObject& muzzle = scene.CreateGameObject("Muzzle", &holder.transform());
            muzzle.SetTag("FirePose");
            muzzle.transform().SetLocalPosition({0, 1, 0.5f});
            model.SetActive(level == 0);
        }
        gun = &gunObject.AddComponent<game::GunController>();
        // Child 0 is the level 0 model because the loop above creates the models first and in
        // order; adding another child to the gun before them would break this.
        gun->gunAnim = gunObject.transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
        gun->fireParticle = Effect("MuzzleFlash");
        gun->gunCoolDown = gun->baseGunCoolDown = 0.3f;
        // Must come before the indexed writes below, and the size must match the constructor's
        // ActivateSkill loop.
        gun->skills.resize(5);
        gun->skills[0].bulletType = game::BulletState::DoubleShot;
        gun->skills[1].bulletType = game::BulletState::Diagonal;
        gun->skills[1].templateIndex = 1;
        for (int i = 0; i < 2; ++i) gun->skills[i].cooldown2BaseValue = 10;
        // Skills 2, 3 and 4 take templates 5, 6 and 7, the last of which is the highest index
        // kTemplates allows.
        for (int i = 2; i < 5; ++i) {
            gun->skills[i].bulletType = game::BulletState::GrenadeShot;
            gun->skills[i].templateIndex = i + 3;
            gun->skills[i].cooldown = 2.5f;
        }

        GameObject& blades = scene.CreateGameObject("Blades", &character.transform());
        blades.AddComponent<Spin>();
        for (int i = 0; i < kBlades; ++i) {
            GameObject& blade = scene.CreateGameObject("Blade", &blades.transform());
            // Spreads the blades evenly over a full turn: blade 1 of 4 is at 90 degrees, local
            // position (0, 0.5, 0.8). The radius equals that of the standing attackers, so the
            // turning blades keep sweeping through them.
            const float a = 6.2831853f * static_cast<float>(i) / kBlades;
            blade.transform().SetLocalPosition({std::cos(a) * kAttackRing, 0.5f, std::sin(a) * kAttackRing});
            blade.AddComponent<engine::SphereCollider>(0.3f).SetIsTrigger(true);
            blade.AddComponent<game::ShurikenController>().hitParticle = Effect("BladeHit");
        }
    }

    void BuildEnemies(engine::Scene& scene, GameObject& parent) {
        for (int i = 0; i < kEnemies; ++i) {
            GameObject& e = scene.CreateGameObject("Enemy", &parent.transform());
            e.SetTag("Enemy");
            e.SetLayer(kEnemyLayer);
            const bool walker = i < kWalkers;
            // Each group is spread over its own full circle. Attackers have i from 20 to 39, which
            // gives angles from one turn up to almost two and so the same directions as the
            // walkers.
            const float a = 6.2831853f * static_cast<float>(i) / (walker ? kWalkers : kEnemies - kWalkers);
            // Walkers start at staggered distances, from 3 m for i = 0 to 3 + 8 * 19 / 20 = 10.6 m
            // for i = 19, so they do not all arrive and get sent back in the same frame.
            const float r =
                walker ? kWalkInUntil + (kWalkInFrom - kWalkInUntil) * static_cast<float>(i) / kWalkers : kAttackRing;
            e.transform().SetPosition({std::cos(a) * r, 0, std::sin(a) * r});
            e.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            e.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
            auto& enemy = e.AddComponent<game::EnemyController>();
            enemy.baseSpeed = enemy.speed = 4;
            enemy.enemyCooldown = 1.0f;
            enemies.push_back(&enemy);
            if (walker) walkers.push_back(&e.transform());
        }
    }

    void BuildGems(engine::Scene& scene) {
        for (int i = 0; i < kGems; ++i) {
            GameObject& gem = scene.CreateGameObject("Gem");
            // The tag, layer and collider sit on the child, while the position is set on the
            // parent and carries the child along.
            GameObject& volume = scene.CreateGameObject("Pickup", &gem.transform());
            volume.SetTag("Collectable");
            volume.SetLayer(kCollectableLayer);
            volume.AddComponent<engine::SphereCollider>(0.2f).SetIsTrigger(true);
            const float a = 6.2831853f * static_cast<float>(i) / kGems;
            // Radii cycle through 2, 3, 4 and 5 m. Even the nearest collider, 0.2 m in radius,
            // begins 1.8 m out, so gems stay on the floor and remain in the physics work of each
            // frame.
            const float r = 2.0f + static_cast<float>(i % 4);  // beyond the 1 m pickup reach
            gem.transform().SetPosition({std::cos(a) * r, 0.2f, std::sin(a) * r});
        }
    }
};

// The benchmark library may call this several times while it settles on an iteration count. Each
// call builds a new fixture and warms it up again before the timed loop.
void BM_RideFrame(benchmark::State& state) {
    RideFixture ride;
    for (int i = 0; i < kWarmUpFrames; ++i) ride.Frame();
    // Starting values are read after the warm-up, so pool growth and damage from those 900 frames
    // stay out of the per-frame figures.
    const long long before = bench::allocations.load();
    const float enemyLostBefore = ride.EnemyHealthLost();
    const float characterBefore = ride.combat->characterHealth;
    long long frames = 0;
    for (auto _ : state) {
        ride.Frame();
        ++frames;
    }
    // Read before any counter is set, because adding entries to state.counters allocates too.
    const long long allocated = bench::allocations.load() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_total"] = static_cast<double>(allocated);
    state.counters["frames"] = static_cast<double>(frames);
    // What the frames did, so a fixture that stopped fighting shows up here.
    const double f = frames ? static_cast<double>(frames) : 1.0;
    // This is the loss of all enemies together, not of one.
    state.counters["enemy_damage_per_frame"] = (ride.EnemyHealthLost() - enemyLostBefore) / f;
    state.counters["character_damage_per_frame"] = (characterBefore - ride.combat->characterHealth) / f;
    // A snapshot after the last frame, unlike the averages above.
    state.counters["enemies_frozen_or_burning"] = ride.FrozenOrBurning();
}
BENCHMARK(BM_RideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
