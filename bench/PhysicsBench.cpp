// Query costs of the physics world in a scene sized like a busy level: 300 colliders (walls,
// zones, enemies on kinematic bodies, pickups on dynamic bodies) in a 30 m × 30 m shaft floor.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int kColliders = 300;
constexpr int kQueriesPerFrame = 200;
constexpr int kEnemyLayer = 8;

struct BusyLevel {
    TestWorld world;
    std::vector<glm::vec3> probes;
    std::vector<Transform*> enemies;

    BusyLevel() {
        Scene& scene = world.scene();
        for (int i = 0; i < kColliders; ++i) {
            GameObject& go = scene.CreateGameObject("c");
            const glm::vec3 p{Random::Range(-15.0f, 15.0f), Random::Range(0.0f, 2.0f), Random::Range(-15.0f, 15.0f)};
            go.transform().SetPosition(p);
            switch (i % 4) {
                case 0: go.AddComponent<BoxCollider>(glm::vec3(1, 2, 0.3f)); break;                     // walls
                case 1: go.AddComponent<BoxCollider>(glm::vec3(2, 0.1f, 2)).SetIsTrigger(true); break;  // zones
                case 2: {  // enemies: kinematic body with a trigger box and a capsule
                    go.SetLayer(kEnemyLayer);
                    go.AddComponent<Rigidbody>().SetIsKinematic(true);
                    go.AddComponent<CapsuleCollider>(0.3f, 1.8f);
                    enemies.push_back(&go.transform());
                    break;
                }
                default: {  // pickups
                    go.AddComponent<Rigidbody>().SetUseGravity(false);
                    go.AddComponent<SphereCollider>(0.2f);
                    break;
                }
            }
        }
        for (int i = 0; i < kQueriesPerFrame; ++i)
            probes.push_back({Random::Range(-15.0f, 15.0f), 1.0f, Random::Range(-15.0f, 15.0f)});
        world.Step(2);
    }
    PhysicsWorld& physics() { return world.scene().GetSystem<PhysicsWorld>(); }
};

// One frame's worth of the game's sphere queries (200, radius 1.5 m, buffer of 10) with nothing
// moved in between: the steady cost.
void BM_OverlapSphereNonAlloc_200Queries(benchmark::State& state) {
    BusyLevel level;
    std::array<Collider*, 10> buffer{};
    for (auto _ : state) {
        int total = 0;
        for (const glm::vec3& p : level.probes)
            total += level.physics().OverlapSphereNonAlloc(p, 1.5f, buffer, LayerMask::kAllLayers);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kQueriesPerFrame);
}
BENCHMARK(BM_OverlapSphereNonAlloc_200Queries)->Unit(benchmark::kMicrosecond);

// The same, with the 75 enemies walking between every query batch of 10: the sync path.
void BM_OverlapSphereNonAlloc_200QueriesWhileEnemiesMove(benchmark::State& state) {
    BusyLevel level;
    std::array<Collider*, 10> buffer{};
    float t = 0;
    for (auto _ : state) {
        int total = 0;
        for (int q = 0; q < kQueriesPerFrame; ++q) {
            if (q % 10 == 0) {
                t += 0.001f;
                for (Transform* e : level.enemies) e->SetPosition(e->localPosition() + glm::vec3(0, 0, t));
            }
            total += level.physics().OverlapSphereNonAlloc(level.probes[static_cast<std::size_t>(q)], 1.5f, buffer,
                                                           1 << kEnemyLayer);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kQueriesPerFrame);
}
BENCHMARK(BM_OverlapSphereNonAlloc_200QueriesWhileEnemiesMove)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    BusyLevel level;
    RaycastHit hit;
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec3& p = level.probes[i++ % level.probes.size()];
        benchmark::DoNotOptimize(level.physics().Raycast(p, {1, 0, 0.3f}, hit, 1.0f));
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kNanosecond);

// A whole fixed step: sync, Bullet step, write-back and trigger pairs.
void BM_FixedStep(benchmark::State& state) {
    BusyLevel level;
    for (auto _ : state) level.world.StepPhysics(0.02f);
}
BENCHMARK(BM_FixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
