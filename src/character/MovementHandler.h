#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class InGameUI;

// A forward runner steered by horizontal swipes: this object runs along world forward while the
// level is on; `player` slides sideways within +-swerveRange and leans into the swipe.
class MovementHandler : public engine::Behaviour {
public:
    static constexpr float kYawPerPixel = 100;  // degrees of lean per pixel of swipe
    static constexpr float kMaxYaw = 45;        // degrees

    engine::Ref<engine::GameObject> player;  // authored: moved sideways
    float speed = 0;                         // authored: forward, world units per second
    float swerveRange = 0;                   // authored: largest sideways offset either way
    float swerveSpeed = 0;                   // authored
    float rotationSpeed = 0;                 // authored: interpolation factor per frame
    engine::Ref<engine::Animator> anim;      // authored: bool "isRunning"
    engine::Ref<InGameUI> inGameUI;          // found at scene start
    std::optional<float> lastPos;            // the pointer's last horizontal position, pixels

    void Start() override;
    void Update() override;
};

}  // namespace game
