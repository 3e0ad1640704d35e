#pragma once

#include <string_view>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class EnemyController;

// On an enemy's body (beside its Animator): forwards the body animation's events to the enemy.
// Events by name: "HitTrigger" (walk again after a hit reaction), "ChangeMovementType".
class EnemyAnimatorController : public engine::Behaviour, public engine::IAnimationEventReceiver {
public:
    engine::Ref<EnemyController> enemy;  // on this object or its parents, found at scene start

    // Animation event: the hit reaction is over, walk again (not when dead).
    void HitTrigger();

    void OnAnimationEvent(std::string_view eventName) override;
    void Awake() override;
};

}  // namespace game
