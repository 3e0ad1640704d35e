#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The physics of one scene, on Bullet: scene.GetSystem<PhysicsWorld>(). Colliders and
// rigidbodies register themselves while active and enabled. Each fixed step syncs moved
// Transforms into Bullet, steps it, writes dynamic bodies back to their Transforms, and then
// calls OnTriggerEnter/OnTriggerExit. Every query first syncs moved Transforms, so a query in
// Update sees the positions set earlier in the same frame.
class PhysicsWorld final : public SceneSystem {
public:
    // Casts longer than this are cut to it: float precision of the hit fraction degrades
    // with the length of the cast.
    static constexpr float kMaxCastDistance = 10000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // m/s², default (0, -9.81, 0).
    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(glm::vec3 metresPerSecondSquared);

    // Colliders on the layers of `mask` that overlap the sphere, each once, in no set order.
    // Allocates the result; prefer the NonAlloc form in per-frame code.
    std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius,
                                         LayerMask mask = LayerMask::kDefaultRaycastLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Writes up to results.size() overlapping colliders and returns how many it wrote.
    // Allocates nothing.
    int OverlapSphereNonAlloc(glm::vec3 centre, float radius, std::span<Collider*> results,
                              LayerMask mask = LayerMask::kDefaultRaycastLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The nearest collider on `mask` along the ray within `maxDistance` metres. `direction`
    // need not be normalised; a zero direction hits nothing. Allocates nothing.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Brings Bullet up to date with registrations and moved Transforms. Steps and queries call
    // it; cost: one pose comparison per collider and body when nothing changed.
    void SyncTransforms();

    // Registered colliders and bodies (in Bullet or about to be).
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    // Trigger pairs currently overlapping.
    std::size_t triggerPairCount() const { return pairs_.size(); }

    // Called by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // A trigger flag, kinematic flag or shape kind changed: the object is placed anew.
    void Replace(Collider& collider);
    void Replace(Rigidbody& body);
    // Something other than its Transform moved or resized the collider's shape.
    void Touch(Collider& collider);

    // Bullet's view of a collision object, for the queries' filters.
    static Collider* ColliderOfShape(const btCollisionObject& object, int childIndex);

private:
    // The scene's fixed step (a test world's StepPhysics runs it alone): a physics step, then
    // the trigger callbacks.
    void FixedStep(Scene& scene, float seconds) override;

    struct TriggerPair {
        std::uint64_t keyA = 0;
        std::uint64_t keyB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool operator<(const TriggerPair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
        bool operator==(const TriggerPair& o) const { return keyA == o.keyA && keyB == o.keyB; }
    };
    struct TriggerEvent {
        Ref<Collider> a;
        Ref<Collider> b;
        bool enter = true;
    };
    class PairFilter;

    // Registration and placement (PhysicsWorld.cpp).
    void ProcessPending();
    void PlaceCollider(Collider& c);
    void Detach(Collider& c);
    void ReattachUnder(Rigidbody& body);
    Rigidbody* FindBodyFor(const Collider& c) const;
    void AddBodyToBullet(Rigidbody& body);
    void RemoveBodyFromBullet(Rigidbody& body);
    void QueuePending(Collider& c);
    void UpdateCompoundChild(Collider& c, bool resized);
    void AddStandalone(Collider& c);
    void RemoveStandalone(Collider& c);
    void SortBodiesByDepth();

    // Transform sync (PhysicsWorldSync.cpp).
    void ApplyPendingMoves();
    bool SyncBody(Rigidbody& body);
    void SyncCollider(Collider& c);
    void ApplyDimensions(Collider& c, glm::vec3 scale);
    void CallAll(GameObject& object, Collider& other, bool enter);
    void WriteBackBodies();

    // Triggers (PhysicsWorldTriggers.cpp).
    void CollectTriggerPairs();
    void AddTriggerPair(Collider* a, Collider* b);
    void DiffTriggerPairs();
    void DispatchTriggerEvents();
    void DispatchTo(Collider& self, Collider& other, bool enter);
    void ForgetPairsOf(const Collider& c);

    glm::vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PairFilter> pairFilter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // What a query's sync reads for each collider, side by side with colliders_ so that the
    // every-query pose check walks one array instead of chasing each collider's pointers.
    struct SyncSlot {
        const Transform* transform = nullptr;
        PhysicsPose seen;
        bool valid = false;
    };
    std::vector<Collider*> colliders_;
    std::vector<SyncSlot> colliderSync_;
    std::vector<Rigidbody*> bodies_;  // parents before children, for write-back
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    bool pendingWork_ = false;
    // The pose check before a query is skipped while no Transform has changed since the last
    // one (Transform::changeCount) and nothing in the world asked for it.
    bool syncForced_ = true;
    std::uint64_t syncedChanges_ = 0;
    bool bodiesUnsorted_ = false;

    std::vector<TriggerPair> pairs_;    // sorted, unique
    std::vector<TriggerPair> current_;  // this step's, scratch
    std::vector<TriggerEvent> events_;  // scratch
    std::vector<Collider*> overlapScratch_;
};

}  // namespace engine
