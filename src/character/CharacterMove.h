#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class AimIK;
class AimingSystem;
class Animator;
class GameObject;
class Joystick;
class LookAtIK;
}  // namespace engine

namespace game {

class IMovementStrategy;
class InGameUI;
class RunStrategy;

// Steers the character with the on-screen joystick while the finger is down, through the
// movement strategy in use, and drives the body's animators from the result. Switches between
// fighting (ride: aiming rig and spot light on) and shopping (floor) and picks the running pose
// from the gun's level.
//
// Animator parameters set on every entry of `anims`: bool "isRunning", triggers "OnFight",
// "OnShop", "Upgrade", int "GunIndex", bool "OnAir".
class CharacterMove : public engine::Behaviour {
public:
    static constexpr float kBaseSpeed = 6.0f;  // world units per second at speed level 0
    static constexpr float kSpeedPerLevel = 0.25f;
    static constexpr int kSecondPoseFromGunLevel = 2;

    engine::Ref<engine::Joystick> joystick;                // authored
    std::vector<engine::Ref<engine::Animator>> anims;      // authored: the body's animators
    engine::LayerMask StopLayer;                           // authored: volumes not to walk into
    engine::LayerMask wallLayer;                           // authored: walls tested by a ray
    float maxSpeed = kBaseSpeed;                           // copy of the speed for readers
    float moveSpeed = kBaseSpeed;                          // second copy
    bool move = false;                                     // the finger is down
    std::vector<engine::Ref<engine::GameObject>> Cameras;  // authored
    engine::Ref<engine::GameObject> targetIK;              // authored
    engine::Ref<engine::AimIK> aim;                        // authored: on in fighting mode
    engine::Ref<engine::LookAtIK> lookIk;                  // authored: on in fighting mode
    engine::Ref<engine::AimingSystem> aimSystem;           // authored: on in fighting mode
    engine::AnimationCurve yCurve;                         // authored
    engine::Ref<engine::GameObject> spotLight;             // authored: on in fighting mode only
    int drillLevel = 0;                                    // authored
    engine::Ref<InGameUI> gameUI;                          // levelStarted / levelFinished gate movement
    engine::RoutineHandle movementRoutine;
    glm::vec3 dir{0, 0, 0};                                // last direction returned by the strategy
    float calculatedMoveSpeed = kBaseSpeed;                // world units per second the strategy uses
    bool rotationLocked = false;                           // the strategy does not turn the body
    bool movementType = false;                             // true fighting, false shopping
    bool onMoveMine = false;                               // authored: a touch does not start movement
    std::map<std::string, std::shared_ptr<IMovementStrategy>> movementStrategies;
    std::shared_ptr<IMovementStrategy> movementStrategy;  // the one in use
    std::shared_ptr<RunStrategy> runStrategy;

    CharacterMove();
    ~CharacterMove() override;

    void ChangeMovementType(bool value);
    // "Upgrade", then "GunIndex" 1 from gun level 2 on, else 0.
    void SetRunType(int gunLevel);
    void SetSpeedLvl(int level);
    void SetSpeed(float value);
    void SetMaxSpeed();
    // calculatedMoveSpeed, then moveSpeed.
    std::array<float, 2> GetSpeeds() const;
    float GetMaxSpeed() const;
    void SetRotationLock(bool value);
    bool GetRotationLock() const;
    bool GetMovementType() const;
    void SetMovementStrategy(std::shared_ptr<IMovementStrategy> strategy);
    void StartMove();
    void StopMove();
    void OnAir(bool value);
    // One step of movement through the strategy in use.
    void Move();

    void Start() override;
    void Update() override;

private:
    void SetBoolOnAll(const char* name, bool value);
    void SetTriggerOnAll(const char* name);
    void SwitchAimRig(bool on);
};

}  // namespace game
