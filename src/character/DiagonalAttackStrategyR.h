#pragma once

#include "character/IBulletStrategy.h"

namespace game {

// "DiagonalR": flies straight along its own forward axis (the angle comes from the set-up)
// and explodes once its world z passes 35.
class DiagonalAttackStrategyR final : public IBulletStrategy {
public:
    static constexpr float kMaxZ = 35.0f;

    void Execute(engine::GameObject& obj, float speed, glm::vec3 targetPose, engine::AnimationCurve& curve,
                 engine::GameObject* target, BulletControl& bullet) override;
};

}  // namespace game
