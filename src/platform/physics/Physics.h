/*
 * Static entry points that mirror the PhysicsWorld methods of the same names, with the same
 * default arguments. Those defaults are written out in both headers, so a change to one has to be
 * made in the other.
 */
#pragma once

#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

// Only pointers to these two are used below, so game code can include this header without
// PhysicsWorld.h.
class Collider;
class PhysicsWorld;

// The queries of the active scene's PhysicsWorld, for game code that has no scene at hand.
// Without an active scene each query logs a warning and finds nothing.
class Physics {
public:
    static std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius,
                                                LayerMask mask = LayerMask::kDefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // A return equal to results.size() may mean that more colliders overlap than had room: with a
    // span of 8, a result of 8 is "at least 8".
    static int OverlapSphereNonAlloc(glm::vec3 centre, float radius, std::span<Collider*> results,
                                     LayerMask mask = LayerMask::kDefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // `maxDistance` is in metres, and the infinite default is cut to
    // PhysicsWorld::kMaxCastDistance, 10000. `hit` is overwritten even when nothing is found.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static glm::vec3 gravity();
    // Reaches the active scene's world alone; another scene's world keeps its own gravity.
    static void SetGravity(glm::vec3 metresPerSecondSquared);

private:
    static PhysicsWorld* ActiveWorld(const char* caller);
};

}  // namespace engine
