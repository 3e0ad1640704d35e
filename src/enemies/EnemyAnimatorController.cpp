/*
 * Passes body animation events on to the enemy found in Awake; with no enemy they are dropped.
 */
#include "enemies/EnemyAnimatorController.h"

#include "enemies/EnemyController.h"

namespace game {

void EnemyAnimatorController::Awake() { enemy = GetComponentInParent<EnemyController>(); }

void EnemyAnimatorController::HitTrigger() {
    if (EnemyController* e = enemy.get(); e && !e->dead) e->SetMovement(true);
}

void EnemyAnimatorController::OnAnimationEvent(std::string_view eventName) {
    // Names must match exactly; any other event is ignored.
    if (eventName == "HitTrigger")
        HitTrigger();
    else if (eventName == "ChangeMovementType")
        if (EnemyController* e = enemy.get()) e->ChangeMovementType();
}

}  // namespace game
