#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "character/IMovementStrategy.h"

namespace engine {
class Collider;
}

namespace game {

// Runs on the ground plane at the given speed. A stop volume under the character cancels the
// axis that would walk into it; a wall within 1 unit ahead cancels the whole move. The body
// (the character's first child) turns to the raw stick direction unless its rotation is locked.
class RunStrategy : public IMovementStrategy {
public:
    static constexpr float kStopQueryRadius = 0.5f;  // world units around the character
    static constexpr float kWallRayLength = 1.0f;    // world units ahead

    float maxCrossAngle = 60;  // degrees between the wall's normal and the move beyond which it blocks
    glm::vec3 dir{0, 0, 0};    // the direction of the current frame

    glm::vec3 Move(glm::vec3 joystickData, engine::GameObject& player, engine::LayerMask wallLayer,
                   engine::LayerMask stopLayer, float speed, CharacterMove& cMove) override;

private:
    // Only the first volume is considered, so one entry is enough. Valid during Move only.
    std::array<engine::Collider*, 1> stopHits_{};
};

}  // namespace game
