#pragma once

namespace game {

// The elevator's ride as a state object; each operation only sets a parameter of the elevator's
// animation.
class IElevatorState {
public:
    virtual ~IElevatorState() = default;
    // The ride begins.
    virtual void Enter() = 0;
    // The ride ends.
    virtual void Exit() = 0;
    // The ride's playback speed changes (multiplier, 1 = authored speed).
    virtual void ChangeElevatorSpeed(float speed) = 0;
};

}  // namespace game
