/*
 * Moves a cursor object under the pointer, tracks the press of button 0 and adds an optional roll.
 * Update does these in turn each frame; the hold flag goes to the animator every time, and the
 * sway blends the current rotation towards one built from the rotation Start stored.
 */
#include "character/HandController.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace game {

void HandController::Start() {
    rectTransform = GetComponent<engine::RectTransform>();
    if (_hideMouse) engine::Input::SetCursorVisible(false);
    origin_rotation = transform().localRotation();
}

void HandController::Update() {
    engine::Transform& self = transform();
    if (engine::Camera* camera = UICamera.get()) {
        const glm::vec2 pointer = engine::Input::mousePosition();
        glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(pointer, 0.0f));
        world.z = 0;
        self.SetPosition(world);
    }

    if (engine::Input::GetMouseButtonDown(0)) {
        _isHolding = true;
    } else if (engine::Input::GetMouseButtonUp(0) && _isHolding) {
        _isHolding = false;
    }
    if (engine::Animator* animator = _animator.get()) animator->SetBool("isHolding", _isHolding);

    if (!_swayActive) return;
    const float mx = engine::Input::GetAxis("Mouse X");
    const float my = engine::Input::GetAxis("Mouse Y");
    const glm::quat yaw = engine::QuaternionMath::AngleAxis(-intensity * mx, glm::vec3(0, 1, 0));
    const glm::quat pitch = engine::QuaternionMath::AngleAxis(intensity * my, glm::vec3(1, 0, 0));
    // The z kept below mixes both axes: from an unrotated start it is -sin(yaw/2) * sin(pitch/2),
    // so a purely horizontal or vertical movement gives no roll.
    const glm::quat swayed = origin_rotation * yaw * pitch;
    // Only the roll about the screen's axis is kept: x and y dropped, w set to 1.
    const glm::quat target(1.0f, 0.0f, 0.0f, swayed.z);  // glm order: w, x, y, z
    // The clamp stops a long frame from overshooting; a smooth of 10 at 0.02 s moves a fifth of
    // the way.
    const float factor = engine::Mathf::Clamp01(engine::Time::deltaTime() * smooth);
    self.SetLocalRotation(engine::QuaternionMath::Lerp(self.localRotation(), target, factor));
}

}  // namespace game
