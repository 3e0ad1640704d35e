#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// Pulls a dropped gem towards a target (the character) at the end of a ride. Added at run time;
// the character's pickup removes it from a collected gem. The pull runs on game time, so it
// slows and stops with the game.
class GemController : public engine::Behaviour {
public:
    static constexpr float kSpeed = 20;  // metres per second of game time

    bool movement = false;  // set by StartMovement; the pull does not depend on it
    engine::Ref<engine::Transform> target;

    void StartMovement(engine::Transform& newTarget);

    // Moves the gem at most kSpeed × Δt towards the target, landing on it exactly when closer.
    void Update() override;
};

}  // namespace game
