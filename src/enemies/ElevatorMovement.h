#pragma once

#include "enemies/IEnemyStrategy.h"

namespace game {

// On the elevator floor: walks towards the character at half the wall speed and stops the attack;
// nearer than 1 it only turns to the character and starts the attack.
class ElevatorMovement final : public IEnemyStrategy {
public:
    void Movement(engine::GameObject& enemy, float speed, EnemyController& enemyControl, glm::vec3 tempPose,
                  engine::GameObject* player) override;
};

}  // namespace game
