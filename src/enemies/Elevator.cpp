// The elevator's controller and its one ride state.
#include "enemies/ElevatorController.h"
#include "enemies/ElevatorState.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

void ElevatorState::Enter() {
    if (ElevatorController* owner = elevator.get()) owner->SetAnimator(kStartTrigger);
}

void ElevatorState::Exit() {
    if (ElevatorController* owner = elevator.get()) owner->SetAnimator(kEndTrigger);
}

void ElevatorState::ChangeElevatorSpeed(float speed) {
    if (ElevatorController* owner = elevator.get()) owner->SetAnimationSpeed(kSpeedFloat, speed);
}

void ElevatorController::Awake() {
    animator = GetComponentInChildren<engine::Animator>(true);
    ChangeState(std::make_unique<ElevatorState>(this));
}

void ElevatorController::ChangeState(std::unique_ptr<IElevatorState> newState) {
    if (currentState) currentState->Exit();
    // The old state must move out before currentState is overwritten, or a state that calls this
    // from its own method would be deleted while running. When B replaces A and C then replaces B,
    // A lives until C arrives.
    previousState_ = std::move(currentState);
    currentState = std::move(newState);
}

void ElevatorController::ChangeState(std::string_view State, float speed) {
    // Commands sent before Awake has installed a state are dropped, not queued.
    if (!currentState) return;
    // Only "Speed" reads the speed argument. "Stop" leaves the state installed, so a later "Start"
    // can begin another ride without a new state.
    if (State == "Start")
        currentState->Enter();
    else if (State == "Stop")
        currentState->Exit();
    else if (State == "Speed")
        currentState->ChangeElevatorSpeed(speed);
}

void ElevatorController::SetAnimator(std::string_view animationName) {
    if (engine::Animator* a = animator.get()) a->SetTrigger(animationName);
}

void ElevatorController::SetAnimationSpeed(std::string_view animationName, float speed) {
    if (engine::Animator* a = animator.get()) a->SetFloat(animationName, speed);
}

}  // namespace game
