#pragma once

#include "enemies/IElevatorState.h"
#include "platform/core/Ref.h"

namespace game {

class ElevatorController;

// The one ride state: Enter fires "Start", Exit fires "End", ChangeElevatorSpeed sets the float
// "ElevatorSpeed" on the owner's animator. Holds no other state.
class ElevatorState final : public IElevatorState {
public:
    static constexpr const char* kStartTrigger = "Start";
    static constexpr const char* kEndTrigger = "End";
    static constexpr const char* kSpeedFloat = "ElevatorSpeed";

    explicit ElevatorState(ElevatorController* elevator) : elevator(elevator) {}

    engine::Ref<ElevatorController> elevator;

    void Enter() override;
    void Exit() override;
    void ChangeElevatorSpeed(float speed) override;
};

}  // namespace game
