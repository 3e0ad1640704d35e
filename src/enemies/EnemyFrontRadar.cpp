#include "enemies/EnemyFrontRadar.h"

#include <span>

#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

void EnemyFrontRadar::Awake() { controller = GetComponentInParent<EnemyController>(); }

void EnemyFrontRadar::Update() {
    EnemyController* self = controller.get();
    if (!self) return;
    colliders.fill(nullptr);
    const int found = scene().GetSystem<engine::PhysicsWorld>().OverlapSphereNonAlloc(
        transform().position(), radius, std::span<engine::Collider*>(colliders), enemy);
    for (int i = 0; i < found; ++i) {
        engine::Collider* other = colliders[i];
        if (!other) continue;
        engine::GameObject& otherObject = other->gameObject();
        // Only a live enemy (dead ones are untagged) standing on the floor blocks; wall walkers never do.
        if (!otherObject.CompareTag("Enemy") || &otherObject == &self->gameObject()) continue;
        if (otherObject.transform().position().y >= kFloorHeight) continue;
        inRange = true;
        self->StopMovement();
    }
    if (!inRange) self->StartMovement();
    inRange = false;
    colliders.fill(nullptr);  // the results must not outlive the frame
}

}  // namespace game
