#pragma once

#include "enemies/IEnemyStrategy.h"

namespace game {

// Straight to the point `tempPose` at full speed, facing it (unless frozen); within 0.25 of it the
// enemy stands upright and switches to the elevator mode.
class WallToElevatorMovement final : public IEnemyStrategy {
public:
    void Movement(engine::GameObject& enemy, float speed, EnemyController& enemyControl, glm::vec3 tempPose,
                  engine::GameObject* player) override;
};

}  // namespace game
