// The engine's frame with a crowd of walking trigger bodies, the shooter's pattern: every enemy
// moves in its Update and then asks the world what is just ahead of it, a character at the
// centre picks its target from three sphere queries, and homing projectiles (trigger volumes
// too) fly at the enemies. Reports µs per frame and heap allocations per frame, counting both
// operator new and the blocks Bullet's memory takes from the heap (Bullet bypasses operator
// new). In the pile case the enemies stop 1 m from the centre, or behind one that has, as they queue at the
// character in play: the queries there find far more colliders than their buffers hold.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int kEnemyLayer = 8;
constexpr int kProjectileLayer = 9;
constexpr int kProjectiles = 30;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr float kWalkSpeed = 1.0f;        // units/s
constexpr float kProjectileSpeed = 8.0f;  // units/s
constexpr float kArrivalRadius = 0.5f;    // a walker this close to the centre starts over
constexpr float kPileRadius = 1.0f;       // ... or, in the pile case, stops there
// Long enough for the last walker from the far edge (25 m at 1 m/s) to reach the pile.
constexpr int kPileWarmUpFrames = 26 * 60;
constexpr float kRadarRadius = 0.5f;
constexpr float kRadarAhead = 0.6f;

glm::vec3 SpawnPoint() { return {Random::Range(-10.0f, 10.0f), 0.5f, Random::Range(5.0f, 25.0f)}; }

enum class Arrival { StartOver, Stop };

// An enemy: walks to the centre and looks just ahead of itself right after each move. In the
// pile case it stops at the centre or while another enemy is just ahead, and keeps looking.
class Walker final : public Behaviour {
public:
    explicit Walker(Arrival arrival) : arrival_(arrival) {}

    void Update() override {
        const glm::vec3 at = transform().position();
        glm::vec3 toCentre{-at.x, 0, -at.z};
        const float distance = glm::length(toCentre);
        if (arrival_ == Arrival::StartOver && distance < kArrivalRadius) {
            Respawn();
            return;
        }
        const glm::vec3 heading = toCentre / distance;
        const bool stopped = arrival_ == Arrival::Stop && (distance <= kPileRadius || blocked_);
        if (!stopped) transform().SetPosition(at + heading * (kWalkSpeed * Time::deltaTime()));
        const glm::vec3 probe = transform().position() + heading * kRadarAhead;
        const int found = physics().OverlapSphereNonAlloc(probe, kRadarRadius, radar_, 1 << kEnemyLayer);
        blocked_ = false;
        for (int i = 0; i < found; ++i)
            if (&radar_[static_cast<std::size_t>(i)]->gameObject() != &gameObject()) blocked_ = true;
    }
    void Respawn() { transform().SetPosition(SpawnPoint()); }

private:
    PhysicsWorld& physics() { return scene().GetSystem<PhysicsWorld>(); }
    Arrival arrival_;
    std::array<Collider*, 3> radar_{};
    bool blocked_ = false;  // another enemy was just ahead at the last look
};

// The player's character at the centre: three sphere queries a frame, aims at the nearest
// enemy in z (the one closest to the bottom of the portrait screen).
class Character final : public Behaviour {
public:
    void Update() override {
        static constexpr std::array<glm::vec4, 3> kSweeps{{{0, 0.5f, 2, 2}, {0, 0.5f, 6, 3}, {0, 0.5f, 12, 5}}};
        Walker* best = nullptr;
        float bestZ = 0;
        for (const glm::vec4& sweep : kSweeps) {
            const int found = physics().OverlapSphereNonAlloc(glm::vec3(sweep), sweep.w, found_, 1 << kEnemyLayer);
            for (int i = 0; i < found; ++i) {
                Walker* w = found_[static_cast<std::size_t>(i)]->gameObject().GetComponent<Walker>();
                const float z = found_[static_cast<std::size_t>(i)]->transform().position().z;
                if (w && (!best || z < bestZ)) {
                    best = w;
                    bestZ = z;
                }
            }
        }
        target_ = Ref<Walker>(best);
    }
    Ref<Walker> target() const { return target_; }

private:
    PhysicsWorld& physics() { return scene().GetSystem<PhysicsWorld>(); }
    std::array<Collider*, 10> found_{};
    Ref<Walker> target_;
};

// Flies at the character's target; a hit sends the enemy back to its start and the projectile
// back to its muzzle, one of 30 spread around the character so that they do not start inside
// one another.
class Projectile final : public Behaviour {
public:
    Projectile(Ref<Character> shooter, glm::vec3 muzzle) : shooter_(shooter), muzzle_(muzzle) {}

    void Update() override {
        if (!target_) target_ = shooter_->target();
        Walker* target = target_.get();
        if (!target) return;
        const glm::vec3 at = transform().position();
        const glm::vec3 to = target->transform().position() - at;
        const float distance = glm::length(to);
        const float step = kProjectileSpeed * Time::deltaTime();
        transform().SetPosition(distance > step ? at + to * (step / distance) : at + to);
    }
    void OnTriggerEnter(Collider& other) override {
        Walker* w = other.gameObject().GetComponent<Walker>();
        if (!w || w != target_.get()) return;
        w->Respawn();
        transform().SetPosition(muzzle_);
        target_.Reset();
    }

private:
    Ref<Character> shooter_;
    glm::vec3 muzzle_;
    Ref<Walker> target_;
};

struct Crowd {
    TestWorld world;

    Crowd(int walkers, Arrival arrival) {
        Time::SetFixedDeltaTime(TestWorld::kFrameSeconds);  // one physics step per frame
        Scene& scene = world.scene();
        for (int i = 0; i < walkers; ++i) {
            GameObject& go = scene.CreateGameObject("walker");
            go.SetLayer(kEnemyLayer);
            go.transform().SetPosition(SpawnPoint());
            go.AddComponent<Rigidbody>().SetIsKinematic(true);
            go.AddComponent<BoxCollider>(glm::vec3(0.6f, 1, 0.6f)).SetIsTrigger(true);
            go.AddComponent<Walker>(arrival);
        }
        GameObject& hero = scene.CreateGameObject("character");
        hero.transform().SetPosition({0, 0.5f, 0});
        auto& character = hero.AddComponent<Character>();
        for (int i = 0; i < kProjectiles; ++i) {
            GameObject& go = scene.CreateGameObject("projectile");
            go.SetLayer(kProjectileLayer);
            const float angle = 6.2831853f * static_cast<float>(i) / kProjectiles;
            const glm::vec3 muzzle{2.0f * std::cos(angle), 0.5f, 2.0f * std::sin(angle)};
            go.transform().SetPosition(muzzle);
            go.AddComponent<Rigidbody>().SetIsKinematic(true);
            go.AddComponent<SphereCollider>(0.15f).SetIsTrigger(true);
            go.AddComponent<Projectile>(Ref<Character>(&character), muzzle);
        }
    }
};

// The timed frames, in a function of their own so that an instruction count can take them
// alone: valgrind --tool=callgrind --toggle-collect='*StepMeasuredFrames*'.
[[gnu::noinline]] void StepMeasuredFrames(benchmark::State& state, Crowd& crowd) {
    for (auto _ : state) crowd.world.Step(1);
}

void MeasureCrowd(benchmark::State& state, Arrival arrival, int warmUpFrames) {
    const int walkers = static_cast<int>(state.range(0));
    Crowd crowd(walkers, arrival);
    crowd.world.Step(warmUpFrames);
    const long long newBefore = bench::allocations.load();
    const std::int64_t bulletBefore = BulletMemory::heapAllocations();
    StepMeasuredFrames(state, crowd);
    const double frames = static_cast<double>(state.iterations());
    const double news = static_cast<double>(bench::allocations.load() - newBefore) / frames;
    const double bullets = static_cast<double>(BulletMemory::heapAllocations() - bulletBefore) / frames;
    state.counters["allocs/frame"] = news + bullets;
    state.counters["new/frame"] = news;
    state.counters["bullet/frame"] = bullets;
    state.counters["pairs"] = static_cast<double>(crowd.world.scene().GetSystem<PhysicsWorld>().triggerPairCount());
}

void BM_Crowd(benchmark::State& state) { MeasureCrowd(state, Arrival::StartOver, kWarmUpFrames); }
BENCHMARK(BM_Crowd)
    ->Arg(40)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_CrowdPile(benchmark::State& state) { MeasureCrowd(state, Arrival::Stop, kPileWarmUpFrames); }
BENCHMARK(BM_CrowdPile)->Arg(40)->Arg(1000)->Arg(2000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
