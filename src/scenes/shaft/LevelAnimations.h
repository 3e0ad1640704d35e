#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

namespace game::scenes {

// The authored animation state machines of the level scenes. Each is built once and shared
// by every animator that plays it (controllers are read-only once built).
class LevelAnimations {
public:
    // Length of one repeating storey of the shaft, metres; the ride scrolls the child "Shaft"
    // down by one storey per cycle so the walls and lamps stream past without a seam.
    static constexpr float kStoreyHeight = 8.0f;
    // Seconds per storey at "ElevatorSpeed" 1: the shaft streams at 4 m/s during a ride.
    static constexpr float kRideCycleSeconds = 2.0f;

    // The elevator: "Start" (trigger) begins the looping ride, "End" (trigger) brakes to a stop
    // at a floor, "ElevatorSpeed" (float, default 1) multiplies the ride's playback.
    static std::shared_ptr<const engine::AnimatorController> Elevator();
    // A floor area: "close" shrinks it away, "open" pops it back (its own scale).
    static std::shared_ptr<const engine::AnimatorController> FloorArea();
    // An enemy body: "isRunning" (bool), "attack" and "die" (triggers). The attack clip ends
    // with the event "HitTrigger", which resumes the enemy's walk (EnemyAnimatorController).
    static std::shared_ptr<const engine::AnimatorController> EnemyBody();
    // The character's body: "isRunning", "OnAir" (bools), "OnFight", "OnShop", "Upgrade"
    // (triggers), "GunIndex" (int) and the aiming system's pose floats.
    static std::shared_ptr<const engine::AnimatorController> CharacterBody();
    // A gun model: "fire" (trigger) kicks it back.
    static std::shared_ptr<const engine::AnimatorController> Gun();
    // The level-up caption: hidden (scale 0) until "LevelUp" pops it up and fades it away.
    static std::shared_ptr<const engine::AnimatorController> LevelUpCaption();
    // A spinning blade set: turns about y forever.
    static std::shared_ptr<const engine::AnimatorController> BladeSpin();
};

}  // namespace game::scenes
