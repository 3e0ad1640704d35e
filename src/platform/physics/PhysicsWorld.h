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
#include "platform/physics/TriggerPairSet.h"

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btHashedOverlappingPairCache;
struct btDbvtNode;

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
// The world watches the Transforms it mirrors (it is their one TransformWatcher): a move, or a
// parent's move, puts the Transform on a list, and a sync writes only the listed ones to Bullet.
// Trigger pairs are decided by a plain overlap test of the shapes, never by contact manifolds,
// and only where a side moved since the last step; enter and exit fire once per pair of
// colliders, in the order of the pairs' instance ids. Room
// for pairs and lists grows with the number of registered colliders, at registration, so steady
// play allocates nothing. Queries walk the broadphase on a stack of the world's own and stop as
// soon as their buffer is full.
class PhysicsWorld final : public SceneSystem, private TransformWatcher {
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
    // it; cost: nothing when nothing moved, one pose comparison and Bullet update per moved
    // Transform (and per watched Transform below a moved one) otherwise.
    void SyncTransforms();

    // Registered colliders and bodies (in Bullet or about to be).
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    // Bodies in the order the world syncs them to Bullet and writes them back: parents before
    // children, and bodies at one depth in the order they registered.
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    // Trigger pairs currently overlapping.
    std::size_t triggerPairCount() const { return touching_.size(); }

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

    struct TriggerEvent {
        std::uint64_t keyA = 0;  // the pair's order: by instance ids, smaller first
        std::uint64_t keyB = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        bool enter = true;
    };
    // The colliders and the body on one watched Transform.
    struct WatchSlot {
        Transform* transform = nullptr;  // null while the slot is free
        Rigidbody* body = nullptr;
        Collider* firstCollider = nullptr;  // linked through Collider::nextInSlot_
        int users = 0;
        bool listed = false;  // in movedSlots_
    };
    class PairFilter;
    class StepWorld;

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
    void RefreshBodyBounds(Rigidbody& body);

    // Queries (PhysicsWorldQueries.cpp): `visit(proxy)` for each broadphase proxy whose bounds
    // meet the sphere's box, until it returns false.
    template <class Visit>
    void WalkSphereBounds(glm::vec3 centre, float radius, Visit& visit);

    // Transform sync (PhysicsWorldSync.cpp).
    void OnWatchedTransformChanged(Transform& transform, std::uint32_t cookie) override;
    std::uint32_t Watch(Transform& transform);
    void Unwatch(std::uint32_t slot);
    void ListMoved(std::uint32_t slot);
    void AddToSlot(Collider& c);
    void RemoveFromSlot(Collider& c);
    void RefreshLayerFilters();
    void ApplyPendingMoves();
    bool SyncBody(Rigidbody& body);
    void SyncCollider(Collider& c);
    void ApplyDimensions(Collider& c, glm::vec3 scale);
    void CallAll(GameObject& object, Collider& other, bool enter);
    void WriteBackBodies();

    // Triggers (PhysicsWorldTriggers.cpp).
    void ReserveFor(std::size_t colliders);
    void UpdateTriggerPairs();
    void TestTriggerPair(const btCollisionObject& a, const btCollisionObject& b);
    // A shape moved, changed or went in or out of Bullet: the next trigger step tests its pairs
    // again. Pairs on which neither side shifted keep last step's answer untested.
    void MarkShifted(Collider& c);
    void MarkShifted(Rigidbody& b);
    bool Shifted(const btCollisionObject& object) const;
    bool Shifted(const Collider& c) const;
    void MarkTouching(Collider& a, Collider& b);
    void DispatchTriggerEvents();
    void DispatchTo(Collider& self, Collider& other, bool enter);
    void ForgetPairsOf(const Collider& c);

    glm::vec3 gravity_{0, -9.81f, 0};
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btHashedOverlappingPairCache> pairCache_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PairFilter> pairFilter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;  // parents before children, for write-back
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    bool pendingWork_ = false;
    bool bodiesUnsorted_ = false;
    std::uint64_t nextRegistration_ = 0;

    std::vector<WatchSlot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> movedSlots_;  // room for every slot, so listing never allocates
    std::uint64_t layersSeen_ = 0;           // GameObject::layerChangeCount at the last filter refresh

    std::size_t reservedColliders_ = 0;  // what the pair cache, pair set and lists have room for
    TriggerPairSet touching_;
    std::uint32_t step_ = 0;
    std::vector<TriggerEvent> events_;  // scratch
    // The queries' walk through the broadphase trees, sized with the colliders so that no query
    // allocates.
    std::vector<const btDbvtNode*> walkStack_;
};

}  // namespace engine
