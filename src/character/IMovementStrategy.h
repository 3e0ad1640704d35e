#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/LayerMask.h"

namespace engine {
class GameObject;
}

namespace game {

class CharacterMove;

// How the steered character moves on one frame. Strategies are registered by name on
// CharacterMove ("Run").
class IMovementStrategy {
public:
    virtual ~IMovementStrategy() = default;

    // `joystickData` is the stick as (x, y, 0); `speed` in world units per second; `cMove` is
    // the caller, read for its rotation lock. Returns the direction actually moved this frame
    // (zero when blocked or idle). Called once per frame at most; must not allocate.
    virtual glm::vec3 Move(glm::vec3 joystickData, engine::GameObject& player, engine::LayerMask wallLayer,
                           engine::LayerMask stopLayer, float speed, CharacterMove& cMove) = 0;
};

}  // namespace game
