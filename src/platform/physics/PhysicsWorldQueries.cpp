/*
 * Answers sphere overlap and ray queries against the Bullet world. Each query checks its input,
 * calls SyncTransforms so that Bullet holds the current poses, then searches the broadphase with a
 * callback object that carries the layer mask and trigger choice. Filtering has two stages:
 * ProxyPasses rejects whole proxies cheaply, and Passes judges the single parts of a rigidbody's
 * compound. Overlaps share one visitor that fills either a vector or a caller's buffer; ray casts
 * keep the nearest hit and turn it into a RaycastHit.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BroadphaseWalk.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ProxyFilter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeOverlap.h"

namespace engine {

namespace {

bool Passes(const Collider& c, int mask, QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::Ignore && c.isTrigger()) return false;
    // The layer number picks one bit of the mask: a collider on layer 3 tests 1 << 3 = 8, so a
    // mask of 12 (layers 2 and 3) finds it and a mask of 4 does not.
    return (mask & (1 << c.gameObject().layer())) != 0;
}

// Broadphase filter shared by the queries, from the proxy's own fields: a standalone collider
// is judged at once by its layer bit and trigger flag; a body's parts are judged one by one
// when Bullet reports them.
bool ProxyPasses(const btBroadphaseProxy* proxy, int mask, QueryTriggerInteraction triggers) {
    const int what = proxy->m_collisionFilterMask;
    if (what & proxy_filter::kBody) return true;
    if (triggers == QueryTriggerInteraction::Ignore && (what & proxy_filter::kTrigger)) return false;
    return (proxy->m_collisionFilterGroup & mask) != 0;
}

// Casts longer than this (metres) are refined by a second, short cast around the hit.
constexpr float kRefineAbove = 32.0f;

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool UsableSphere(glm::vec3 centre, float radius, const char* caller) {
    // NaN fails the comparison and infinity the finite check, so neither reaches the bounds
    // computation. A radius of zero is accepted.
    if (radius >= 0 && std::isfinite(radius) && IsFinite(centre)) return true;
    Log::Warning(std::string("Physics.") + caller + ": radius " + std::to_string(radius) +
                 " or its centre is not usable; nothing is found.");
    return false;
}

// Collects each collider that touches a sphere once, into a fixed span or a growing vector.
class SphereOverlap final {
public:
    SphereOverlap(glm::vec3 centre, float radius, int mask, QueryTriggerInteraction triggers)
        : centre_(ToBt(centre)), radius_(radius), mask_(mask), triggers_(triggers) {}

    // Used only while `growing` is null. `count` advances for this buffer alone, so with a vector
    // it stays 0.
    std::span<Collider*> fixed;
    std::vector<Collider*>* growing = nullptr;
    int count = 0;

    // False once a fixed buffer is full: the walk ends there.
    bool operator()(const btBroadphaseProxy* proxy) {
        if (!ProxyPasses(proxy, mask_, triggers_)) return true;  // before touching the object
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // User index 1 marks a rigidbody's compound, whose user pointer is a Rigidbody and must
        // not be cast to a Collider. Its colliders hang on the child shapes instead. For other
        // objects the user pointer is the collider itself.
        if (object->getUserIndex() != 1) {
            Consider(static_cast<Collider*>(object->getUserPointer()), *object->getCollisionShape(),
                     object->getWorldTransform());
            return !full();
        }
        const auto& compound = static_cast<const btCompoundShape&>(*object->getCollisionShape());
        // Fullness is tested before each part because Consider writes without a bounds check of
        // its own.
        for (int i = 0; i < compound.getNumChildShapes() && !full(); ++i) {
            const btCollisionShape& part = *compound.getChildShape(i);
            auto* c = static_cast<Collider*>(part.getUserPointer());
            if (c && Passes(*c, mask_, triggers_))
                Consider(c, part, object->getWorldTransform() * compound.getChildTransform(i));
        }
        return !full();
    }

private:
    bool full() const { return !growing && static_cast<std::size_t>(count) >= fixed.size(); }

    // `c` has passed the layer and trigger filter; there is room for it.
    void Consider(Collider* c, const btCollisionShape& shape, const btTransform& pose) {
        // The walk only proves that bounds overlap; the shape test here decides whether the sphere
        // really touches.
        if (!c || !SphereTouches(shape, pose, centre_, radius_)) return;
        if (growing) {
            if (std::find(growing->begin(), growing->end(), c) == growing->end()) growing->push_back(c);
            return;
        }
        // Only the entries written by this query are searched for a duplicate; whatever the caller
        // left in the rest of the buffer is ignored.
        const auto written = fixed.subspan(0, static_cast<std::size_t>(count));
        if (std::find(written.begin(), written.end(), c) != written.end()) return;
        fixed[static_cast<std::size_t>(count++)] = c;
    }

    btVector3 centre_;
    float radius_;
    int mask_;
    QueryTriggerInteraction triggers_;
};

// The nearest collider on the mask along a ray.
class NearestRayHit final : public btCollisionWorld::RayResultCallback {
public:
    NearestRayHit(int mask, QueryTriggerInteraction triggers) : mask_(mask), triggers_(triggers) {}

    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyPasses(proxy, mask_, triggers_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child index in m_triangleIndex. Without shape info the
        // index is -1, which ColliderOfShape ignores for a standalone collider and answers with
        // null for a body.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOfShape(*r.m_collisionObject, child);
        // Returning the unchanged fraction leaves the ray at its present length, so a filtered
        // part does not hide what lies behind it. On equal fractions the first hit reported stays.
        if (!c || !Passes(*c, mask_, triggers_) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }

private:
    int mask_;
    QueryTriggerInteraction triggers_;
};

}  // namespace

template <class Visit>
void PhysicsWorld::WalkSphereBounds(glm::vec3 centre, float radius, Visit& visit) {
    // The box encloses the sphere, so its corners reach beyond it: radius 2 around the origin
    // gives -2 to 2 on each axis. The visitor must still test shapes exactly.
    const btDbvtVolume bounds =
        btDbvtVolume::FromMM(ToBt(centre - glm::vec3(radius)), ToBt(centre + glm::vec3(radius)));
    WalkBroadphase(static_cast<const btDbvtBroadphase&>(*broadphase_), bounds, walkStack_, visit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (!UsableSphere(centre, radius, "OverlapSphere")) return found;
    // Transforms moved since the last sync would otherwise be searched at their old poses and
    // bounds.
    SyncTransforms();
    SphereOverlap overlap(centre, radius, mask, triggers);
    overlap.growing = &found;
    WalkSphereBounds(centre, radius, overlap);
    return found;
}

int PhysicsWorld::OverlapSphereNonAlloc(glm::vec3 centre, float radius, std::span<Collider*> results, LayerMask mask,
                                        QueryTriggerInteraction triggers) {
    // An empty buffer has to stop here: the visitor checks for room only after it has considered a
    // standalone collider, and would write past the end.
    if (results.empty() || !UsableSphere(centre, radius, "OverlapSphereNonAlloc")) return 0;
    SyncTransforms();
    SphereOverlap overlap(centre, radius, mask, triggers);
    overlap.fixed = results;
    WalkSphereBounds(centre, radius, overlap);
    // A count equal to the buffer size may mean that more colliders touch the sphere, as the walk
    // ends once the buffer is full.
    return overlap.count;
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
    // Reset first, so a miss or a rejected input leaves no stale pointers from an earlier cast.
    hit = RaycastHit{};
    const float length = glm::length(direction);
    // The negated comparison also rejects a NaN length. An infinite maxDistance is allowed and is
    // clamped below.
    if (!(length > 1e-12f) || !IsFinite(origin) || !std::isfinite(length) || std::isnan(maxDistance)) return false;
    const float reach = std::min(maxDistance, kMaxCastDistance);
    if (!(reach > 0)) return false;
    SyncTransforms();
    const glm::vec3 unit = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * reach);
    NearestRayHit result(mask, triggers);
    world_->rayTest(from, to, result);
    if (!result.collider) return false;
    float distance = reach * result.m_closestHitFraction;
    if (reach > kRefineAbove) {
        // The hit fraction of a long cast is coarse (millimetres at a few hundred metres):
        // cast again over a short span around the hit.
        const float start = std::max(0.0f, distance - 1.0f);
        const float span = distance + 1.0f - start;
        NearestRayHit refined(mask, triggers);
        world_->rayTest(ToBt(origin + unit * start), ToBt(origin + unit * (start + span)), refined);
        // If the short cast finds nothing, the coarse hit stands.
        if (refined.collider) {
            result.collider = refined.collider;
            result.normal = refined.normal;
            distance = start + span * refined.m_closestHitFraction;
        }
    }
    glm::vec3 normal = ToGlm(result.normal);
    const float normalLength = glm::length(normal);
    // A zero normal cannot be normalised, so the reversed ray direction takes its place.
    normal = normalLength > 0 ? normal / normalLength : -unit;
    if (glm::dot(normal, unit) > 0) normal = -normal;  // always face the side the ray came from
    hit.point = origin + unit * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = result.collider;
    hit.rigidbody = result.collider->attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &result.collider->transform();
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

}  // namespace engine
