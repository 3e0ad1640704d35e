#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

// A hand cursor on the interface layer: follows the pointer (at z = 0), holds while the
// pointer is pressed (bool "isHolding") and may roll with the pointer's movement.
class HandController : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animator;  // authored: bool "isHolding"
    bool _hideMouse = false;                  // authored: hide the system pointer at scene start
    bool _swayActive = false;                 // authored
    float intensity = 0;                      // authored: degrees per unit of pointer axis
    float smooth = 0;                         // authored: sway interpolation speed, per second
    engine::Ref<engine::Camera> UICamera;     // authored: the interface layer's camera
    glm::quat origin_rotation{1, 0, 0, 0};    // local rotation at scene start
    bool _isHolding = false;
    engine::Ref<engine::RectTransform> rectTransform;

    void Start() override;
    void Update() override;
};

}  // namespace game
