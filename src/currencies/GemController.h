#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Pulls a dropped gem towards a target (the character) at the end of a ride. Added to a gem the
// first time it is pulled and kept with the pooled gem afterwards: it pulls while enabled, and
// collecting the gem or giving it back to its pool switches it off (so steady play adds and
// destroys no components). The pull runs on game time, so it slows and stops with the game.
class GemController : public engine::Behaviour {
public:
    static constexpr float kSpeed = 20;  // metres per second of game time

    // Starts pulling `gem` towards `target`, with the gem's own controller when it has one.
    static GemController& Pull(engine::GameObject& gem, engine::Transform& target);
    // Stops the pull of `gem`'s controller, if any.
    static void Stop(engine::GameObject& gem);
    // Whether `gem` is being pulled.
    static bool IsPulled(const engine::GameObject& gem);

    bool movement = false;  // set by StartMovement; the pull does not depend on it
    engine::Ref<engine::Transform> target;

    void StartMovement(engine::Transform& newTarget);

    // Moves the gem at most kSpeed × Δt towards the target, landing on it exactly when closer.
    void Update() override;
};

}  // namespace game
