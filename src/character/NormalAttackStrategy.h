#pragma once

#include "character/IBulletStrategy.h"

namespace game {

// "Default": homes on the target (aiming 0.25 above its feet) and hits it within 0.45;
// explodes where it is when there is no target.
class NormalAttackStrategy final : public IBulletStrategy {
public:
    static constexpr float kAimLift = 0.25f;      // world units above the target's position
    static constexpr float kHitDistance = 0.45f;  // world units from the target's position

    void Execute(engine::GameObject& obj, float speed, glm::vec3 targetPose, engine::AnimationCurve& curve,
                 engine::GameObject* target, BulletControl& bullet) override;
};

}  // namespace game
