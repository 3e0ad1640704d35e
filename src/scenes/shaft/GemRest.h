#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game::scenes {

// On a level gem: once the stone has landed and lies still it stops being simulated (its body
// turns kinematic), so a floor covered in gems costs the physics step nothing, and resting gems
// no longer meet each other. A gem that starts flying to the character (its GemController pulls
// at the ride's end and moves it by hand) turns kinematic at once, so the flight does not push
// through the pile. Collected (switched off), it becomes a falling body again for its next drop.
class GemRest : public engine::Behaviour {
public:
    float restSpeed = 0.1f;     // m/s: slower than this counts as lying still
    float restHeight = 0.6f;    // m above the floor: a gem caught on an enemy's head is not at rest
    float restSeconds = 0.25f;  // lying still this long settles it

    void Update() override;
    void OnDisable() override;

private:
    engine::Rigidbody* Body();

    engine::Ref<engine::Rigidbody> body_;
    float still_ = 0;  // seconds lying still
};

}  // namespace game::scenes
