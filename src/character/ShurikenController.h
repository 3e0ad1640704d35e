#pragma once

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace engine {
class Collider;
}

namespace game {

// One blade of the spinning-blades world skill; the motion is the scene's animation. Every
// enemy it touches takes 10 damage, whatever the blade level.
class ShurikenController : public engine::Behaviour {
public:
    static constexpr float kDamage = 10.0f;

    engine::Prefab hitParticle;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
