/*
 * Each call looks up the active scene's PhysicsWorld afresh and hands its arguments on unchanged,
 * so no state is held here and a change of scene takes effect at the next call. Where there is no
 * world, the caller gets an empty value of its return type.
 */
#include "platform/physics/Physics.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// `caller` is the bare method name: "Raycast" logs as "Physics::Raycast: ...". The scene owns the
// returned world, so use it within the call and don't store it.
PhysicsWorld* Physics::ActiveWorld(const char* caller) {
    Scene* scene = Scene::Active();
    if (!scene) {
        Log::Warning(std::string("Physics::") + caller + ": no scene is active; nothing is found.");
        return nullptr;
    }
    return &scene->GetSystem<PhysicsWorld>();
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld("OverlapSphere");
    return world ? world->OverlapSphere(centre, radius, mask, triggers) : std::vector<Collider*>{};
}

int Physics::OverlapSphereNonAlloc(glm::vec3 centre, float radius, std::span<Collider*> results, LayerMask mask,
                                   QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ActiveWorld("OverlapSphereNonAlloc");
    return world ? world->OverlapSphereNonAlloc(centre, radius, results, mask, triggers) : 0;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    // Cleared before the world is looked up, so that with no active scene `hit` can't still hold
    // an earlier cast's result.
    hit = RaycastHit{};
    PhysicsWorld* world = ActiveWorld("Raycast");
    return world && world->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

// Skips ActiveWorld, so reading without a scene logs nothing. The fallback repeats the initial
// value of PhysicsWorld's gravity_; change both together.
glm::vec3 Physics::gravity() {
    Scene* scene = Scene::Active();
    return scene ? scene->GetSystem<PhysicsWorld>().gravity() : glm::vec3(0, -9.81f, 0);
}

// Without a scene the value is dropped, not kept for the next one.
void Physics::SetGravity(glm::vec3 metresPerSecondSquared) {
    if (PhysicsWorld* world = ActiveWorld("SetGravity")) world->SetGravity(metresPerSecondSquared);
}

}  // namespace engine
