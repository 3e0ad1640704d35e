#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Turns an animated body into loose physical limbs with a final push (the character's death).
// Sits on the body, beside its Animator.
//
// `ragdollgo` order (authored in the scene builder), each part with a Rigidbody and this collider:
//   0 box (the root part), 1 box, 2..9 capsule, 10 and above sphere.
class RagdollController : public engine::Behaviour {
public:
    static constexpr float kRootPushForce = 500;      // explosion strength, newtons
    static constexpr float kRootPushRadius = 5;       // metres
    static constexpr float kSidePushForce = 1000;     // newtons along +x or -x, sphere parts
    static constexpr float kForwardPushForce = 5000;  // newtons along +z, sphere parts

    std::vector<engine::Ref<engine::GameObject>> ragdollgo;

    // true: animation off, parts dynamic with gravity, colliders on, the push. false: parts
    // kinematic without gravity, colliders off; the animation is left as it is.
    void Ragdollonoff(bool control);

private:
    void SwitchPart(engine::GameObject& part, int index, bool control);
    void PushPart(engine::GameObject& part, int index);
};

}  // namespace game
