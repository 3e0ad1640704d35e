#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

class EnemyController;

// One movement mode of an enemy, called once per frame while the enemy's `movement` is set.
// Strategies are stateless; they move the enemy's object directly (no physics) and hand over to
// the next mode by calling back into the enemy.
class IEnemyStrategy {
public:
    virtual ~IEnemyStrategy() = default;
    // `speed` in units per second; `tempPose` a world point; `player` the character (may be null
    // for the modes that do not use it).
    virtual void Movement(engine::GameObject& enemy, float speed, EnemyController& enemyControl, glm::vec3 tempPose,
                          engine::GameObject* player) = 0;
};

}  // namespace game
