/*
 * Drives its own object forward at constant speed and turns pointer drags into sideways steps of
 * the player object. While the level runs, each frame measures the pointer's travel since lastPos,
 * shifts and leans the player by it, and turns the player back to yaw 0 once the pointer rests or
 * is released.
 */
#include "character/MovementHandler.h"

#include <algorithm>

#include "level/InGameUI.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace game {

void MovementHandler::Start() { inGameUI = scene().FindObjectOfType<InGameUI>(); }

void MovementHandler::Update() {
    // Recorded before the level check, so a drag is measured from its press even if the level was
    // not running yet.
    if (engine::Input::GetMouseButtonDown(0)) lastPos = engine::Input::mousePosition().x;
    const InGameUI* ui = inGameUI.get();
    if (!ui || !ui->levelStarted || ui->levelFinished) return;

    const float dt = engine::Time::deltaTime();
    transform().SetPosition(transform().position() + glm::vec3(0, 0, 1) * speed * dt);

    engine::GameObject* runner = player.get();
    float targetYaw = 0;
    if (engine::Input::GetMouseButton(0)) {
        const float screenWidth = engine::Input::screenSize().x;
        const float pointerX = engine::Input::mousePosition().x;
        const float d = pointerX - lastPos.value_or(screenWidth / 2);
        lastPos = pointerX;
        if (runner) {
            engine::Transform& side = runner->transform();
            const glm::vec3 at = side.position();
            // Pixels to world units: the full screen width swerves 2 x range x speed.
            const float pixelsPerUnit = screenWidth / (2 * swerveRange * swerveSpeed);
            // Width 1000, range 2 and swerve speed 1 give 250 pixels per unit, so a 50 pixel drag
            // moves 0.2.
            const float x = std::clamp(at.x + d / pixelsPerUnit, -swerveRange, swerveRange);
            side.SetPosition(glm::vec3(x, at.y, at.z));
        }
        // One whole pixel already reaches the 45 degree cap, so the lean shows direction, not
        // distance.
        targetYaw = std::clamp(kYawPerPixel * d, -kMaxYaw, kMaxYaw);
    }
    if (runner) {
        engine::Transform& side = runner->transform();
        side.SetRotation(engine::QuaternionMath::Slerp(side.rotation(), engine::QuaternionMath::Euler(0, targetYaw, 0),
                                                       rotationSpeed));
    }
    if (engine::Animator* animator = anim.get(); animator && !animator->GetBool("isRunning"))
        animator->SetBool("isRunning", true);
}

}  // namespace game
