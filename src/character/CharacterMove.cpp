/*
 * Turns a held touch and the joystick direction into movement steps and keeps the body's animators
 * in line with the result. Update gates each frame on the touch flag and the level state; Move
 * then hands the stick to the strategy in use and picks running or idle from the direction it
 * returns. The mode switch, running pose and speed setters sit apart from that loop and change
 * fields, animators and aiming components directly. Start has to run first, because it installs
 * the strategy Move relies on.
 */
#include "character/CharacterMove.h"

#include "character/RunStrategy.h"
#include "level/InGameUI.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/AimIK.h"
#include "platform/services/AimingSystem.h"
#include "platform/services/LookAtIK.h"
#include "platform/ui/Joystick.h"

namespace game {

namespace {
// Compared with a squared length, which saves a square root: 1e-10 stands for a direction about
// 0.00001 long.
constexpr float kIdleBelowSquaredLength = 1e-10f;
}

CharacterMove::CharacterMove() = default;
CharacterMove::~CharacterMove() = default;

void CharacterMove::Start() {
    gameUI = scene().FindObjectOfType<InGameUI>();
    // The map entry and the strategy in use share this object; runStrategy below is a separate
    // instance.
    auto run = std::make_shared<RunStrategy>();
    movementStrategies["Run"] = run;
    movementStrategy = run;
    runStrategy = std::make_shared<RunStrategy>();
    movementType = false;
    // The spot light keeps its authored state until the first mode change.
    SwitchAimRig(false);
}

void CharacterMove::Update() {
    const InGameUI* ui = gameUI.get();
    if (move && ui && ui->levelStarted && !ui->levelFinished) {
        Move();
    } else {
        // Also reached when the level finishes with the finger still down, so the run animation
        // does not carry on past the end.
        SetBoolOnAll("isRunning", false);
    }
    // Read after moving: movement starts the frame after the touch and stops the frame after.
    if (engine::Input::GetMouseButtonDown(0)) {
        move = !onMoveMine;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        move = false;
    }
}

void CharacterMove::Move() {
    // Leaving here skips the animators too, so "isRunning" keeps its last value.
    if (!movementStrategy) return;
    glm::vec2 stick{0, 0};
    if (const engine::Joystick* stickControl = joystick.get()) stick = stickControl->Direction();
    dir = movementStrategy->Move(glm::vec3(stick.x, stick.y, 0), gameObject(), wallLayer, StopLayer,
                                 calculatedMoveSpeed, *this);
    // Judged by the strategy's answer, not by the stick: a strategy that returns zero shows idle
    // even while the stick is pushed.
    if (glm::dot(dir, dir) < kIdleBelowSquaredLength) {
        StopMove();
    } else {
        StartMove();
    }
}

void CharacterMove::ChangeMovementType(bool value) {
    movementType = value;
    SwitchAimRig(value);
    if (engine::GameObject* light = spotLight.get()) light->SetActive(value);
    SetTriggerOnAll(value ? "OnFight" : "OnShop");
}

void CharacterMove::SwitchAimRig(bool on) {
    if (engine::AimIK* solver = aim.get()) solver->SetEnabled(on);
    if (engine::LookAtIK* look = lookIk.get()) look->SetEnabled(on);
    if (engine::AimingSystem* system = aimSystem.get()) {
        // The poses' weights stay on the animator after the component stops writing them.
        if (!on) system->ResetPoses();
        system->SetEnabled(on);
    }
}

void CharacterMove::SetRunType(int gunLevel) {
    SetTriggerOnAll("Upgrade");
    const int pose = gunLevel >= kSecondPoseFromGunLevel ? 1 : 0;
    for (const auto& anim : anims)
        if (engine::Animator* animator = anim.get()) animator->SetInteger("GunIndex", pose);
}

// Level 4 gives 6 + 0.25 x 4 = 7. The level is not clamped here.
void CharacterMove::SetSpeedLvl(int level) {
    const float speed = kBaseSpeed + kSpeedPerLevel * static_cast<float>(level);
    calculatedMoveSpeed = speed;
    maxSpeed = speed;
    moveSpeed = speed;
}

// Changes moveSpeed alone. Move passes calculatedMoveSpeed to the strategy, and SetMaxSpeed brings
// this copy back to that value.
void CharacterMove::SetSpeed(float value) { moveSpeed = value; }

void CharacterMove::SetMaxSpeed() {
    maxSpeed = calculatedMoveSpeed;
    moveSpeed = calculatedMoveSpeed;
}

std::array<float, 2> CharacterMove::GetSpeeds() const { return {calculatedMoveSpeed, moveSpeed}; }
float CharacterMove::GetMaxSpeed() const { return maxSpeed; }
void CharacterMove::SetRotationLock(bool value) { rotationLocked = value; }
bool CharacterMove::GetRotationLock() const { return rotationLocked; }
bool CharacterMove::GetMovementType() const { return movementType; }

// Takes effect at the next Move; null makes Move return at once. The movementStrategies map is
// left as it is.
void CharacterMove::SetMovementStrategy(std::shared_ptr<IMovementStrategy> strategy) {
    movementStrategy = std::move(strategy);
}

void CharacterMove::StartMove() { SetBoolOnAll("isRunning", true); }
void CharacterMove::StopMove() { SetBoolOnAll("isRunning", false); }
void CharacterMove::OnAir(bool value) { SetBoolOnAll("OnAir", value); }

void CharacterMove::SetBoolOnAll(const char* name, bool value) {
    for (const auto& anim : anims)
        if (engine::Animator* animator = anim.get()) animator->SetBool(name, value);
}

void CharacterMove::SetTriggerOnAll(const char* name) {
    for (const auto& anim : anims)
        if (engine::Animator* animator = anim.get()) animator->SetTrigger(name);
}

}  // namespace game
