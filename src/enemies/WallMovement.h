#pragma once

#include "enemies/IEnemyStrategy.h"

namespace game {

// Down the shaft wall: y falls by speed x dt; below y 0.5 the enemy is set on the floor (y = 0)
// and switched to the elevator mode.
class WallMovement final : public IEnemyStrategy {
public:
    void Movement(engine::GameObject& enemy, float speed, EnemyController& enemyControl, glm::vec3 tempPose,
                  engine::GameObject* player) override;
};

}  // namespace game
