#pragma once

#include <memory>
#include <string_view>

#include "enemies/IElevatorState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

// The platform that carries the character up the shaft. Its motion is an authored animation;
// this turns the level driver's ride commands into that animation's parameters. It owns no timing.
//
// Animator parameters (authored in the scene builder, exact names): trigger "Start" begins the ride, trigger "End"
// ends it, float "ElevatorSpeed" multiplies the playback speed.
class ElevatorController : public engine::Behaviour {
public:
    // The active state; absent until scene start.
    std::unique_ptr<IElevatorState> currentState;
    // The first animator on this object or below it, taken at scene start.
    engine::Ref<engine::Animator> animator;

    // Exits the current state (firing "End") and makes `newState` current, without entering it.
    void ChangeState(std::unique_ptr<IElevatorState> newState);
    // A ride command, compared exactly: "Start" (Enter), "Stop" (Exit, trigger "End"), "Speed"
    // (ChangeElevatorSpeed(speed)); any other text, or no current state yet, does nothing.
    void ChangeState(std::string_view State, float speed);
    // Fires the trigger `animationName`.
    void SetAnimator(std::string_view animationName);
    // Sets the float parameter `animationName` to `speed`.
    void SetAnimationSpeed(std::string_view animationName, float speed);

    // Takes the animator and installs the one ElevatorState (no trigger fires: no state before).
    void Awake() override;

private:
    // The state that Exit was called on by the last ChangeState(newState); kept alive until the
    // next one so that a state replacing itself does not delete the object still running.
    std::unique_ptr<IElevatorState> previousState_;
};

}  // namespace game
